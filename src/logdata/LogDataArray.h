#pragma once

#include "ChunkedArray.h"
#include "LogData.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The text rows of a log. Rows are kept packed (the seven texts of a row side by side, as
// 8-bit characters when they fit), so that a logger's full memory or a million-row file costs
// tens of bytes a row rather than seven string objects. Room grows by 1000 rows.
class LogDataArray {
public:
    int count() const { return slots_.count(); }
    int room() const { return slots_.room(); }

    bool append(const LogData& row);
    // The same from the seven texts of a CSV row as 8-bit characters.
    bool appendLatin1(const std::string_view* texts);
    // The same from seven UTF-16 texts (kept as 8-bit characters when they all fit).
    bool appendUtf16(const std::u16string_view* texts);

    // A text where it is kept, without a copy: 8-bit characters, or UTF-16 units when wide.
    struct TextRef {
        const char* data = nullptr;
        uint32_t length = 0; // in characters
        bool wide = false;
    };

    // Row i; at or beyond the count the last row, and an empty row when there are none.
    LogData row(int i) const;
    // Text t (0 .. 6) of row i, with the same rule for i.
    QString text(int i, int t) const;
    TextRef textRef(int i, int t) const;
    // The seven texts of row i (0 .. count - 1) in one pass; false, with nothing set, for a row
    // kept in UTF-16.
    bool latin1Row(int i, std::string_view* texts) const;
    void clear();

private:
    struct Slot {
        uint32_t block = 0;
        uint32_t offset = 0;
        // Per text its length in characters. Bit 31 of the first marks a row kept in UTF-16,
        // bit 30 one kept as it stood in a CSV row, each text followed by its comma.
        uint32_t lengths[LogData::kTextCount] = {};
    };
    static constexpr uint32_t kWideRow = 0x80000000u;
    static constexpr uint32_t kSeparatedRow = 0x40000000u;
    static constexpr uint32_t kLengthMask = 0x3FFFFFFFu;
    static constexpr size_t kBlockSize = size_t(256) * 1024;

    char* reserveBytes(size_t bytes, uint32_t* block, uint32_t* offset);
    bool appendSeparated(const std::string_view* texts, size_t span);
    int clampRow(int i) const;

    ChunkedArray<Slot> slots_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> blockSizes_;
    size_t usedInLastBlock_ = 0;
};
