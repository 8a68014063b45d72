#pragma once

#include "logdata/record/ChunkedArray.h"
#include "logdata/record/LogRow.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The text rows of a log. Rows are kept packed, 8 bytes a row besides their text: a row whose
// texts hold no comma (every row of a CSV file) as the texts joined by commas without the empty
// ones at the end, as 8-bit characters; any other row with its seven lengths before its texts,
// as 8-bit characters when they fit, else as UTF-16. A million-row file, or a file of rows of
// a few bytes, so costs little more than its text. Room grows by 1000 rows.
class LogRows {
public:
    int count() const { return slots_.count(); }
    int room() const { return slots_.room(); }

    bool append(const LogRow& row);
    // The same from seven texts as 8-bit characters.
    bool appendLatin1(const std::string_view* texts);
    // The same from the first seven fields of one CSV row as the parser cuts them at its
    // commas: none holds a comma, and a field that is not empty stands in the row's text right
    // after the fields before it and their commas (empty ones may point anywhere).
    bool appendCsvFields(const std::string_view* texts);
    // The same from seven UTF-16 texts (kept as 8-bit characters when they all fit).
    bool appendUtf16(const std::u16string_view* texts);

    // A text where it is kept, without a copy: 8-bit characters, or UTF-16 units when wide.
    struct TextRef {
        const char* data = nullptr;
        uint32_t length = 0; // in characters
        bool wide = false;
    };

    // Row i; at or beyond the count the last row, and an empty row when there are none.
    LogRow row(int i) const;
    // Text t (0 .. 6) of row i, with the same rule for i.
    QString text(int i, int t) const;
    TextRef textRef(int i, int t) const;
    // The seven texts of row i (0 .. count - 1) in one pass; false, with nothing set, for a row
    // kept in UTF-16.
    bool latin1Row(int i, std::string_view* texts) const;
    void clear();

private:
    struct Slot {
        uint32_t position = 0; // where the row's bytes start; the index of a big row
        uint16_t span = 0;     // the bytes of a row of joined texts
        uint8_t flags = 0;
        uint8_t unused = 0;
    };
    static_assert(sizeof(Slot) == 8);
    static constexpr uint8_t kJoinedRow = 1; // the texts joined by commas
    static constexpr uint8_t kWideRow = 2;   // the texts in UTF-16
    static constexpr uint8_t kBigRow = 4;    // in a block of its own
    static constexpr size_t kBlockSize = size_t(256) * 1024;
    static constexpr size_t kMaxBlocks = (size_t(1) << 32) / kBlockSize;
    static constexpr size_t kLengthsSize = sizeof(uint32_t) * LogRow::kTextCount;

    char* reserveBytes(size_t bytes, size_t alignment, Slot* slot);
    char* reserveInNewBlock(size_t bytes, Slot* slot);
    const char* bytesOf(const Slot& slot) const;
    // A row slot of span joined bytes, which fill writes.
    template <typename Fill> bool appendJoinedRow(size_t span, const Fill& fill);
    bool appendJoined(const std::string_view* texts, size_t span);
    template <typename Text> bool appendWithLengths(const Text* texts);
    // The texts joined by commas, which none of them holds, in joined bytes.
    template <typename Text> bool appendJoinedTexts(const Text* texts, size_t joined);
    // The seven texts of a row in place: 8-bit, or UTF-16 units when wide.
    void textsOf(const Slot& slot, TextRef* refs) const;
    int clampRow(int i) const;

    ChunkedArray<Slot> slots_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> bigRows_;
    size_t usedInLastBlock_ = 0;
};
