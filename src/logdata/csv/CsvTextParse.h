#pragma once

#include "logdata/csv/CsvParser.h"
#include "logdata/record/LogRow.h"

#include <string>
#include <string_view>

class Log;
struct LoggerIdentity;

// One parse over a log's raw text, row by row from its parse position, for CsvParser and
// CsvSteppedParse. It reads the raw text in place: the text must stay as it is, and the log
// alive, while the parse is used.
class CsvTextParse {
public:
    // inHeader: the text starts with the header row (a parse that starts over).
    CsvTextParse(Log& log, BufferEnd end, const LoggerIdentity* identity, bool inHeader);

    // Parses whole rows until the text ends, it turns out invalid, a growing text waits for the
    // rest of a row, or, past the header, the parse position has reached stopAt. True when the
    // parse is over (any but the last); calling it again then does nothing.
    bool runUntil(int stopAt);
    // Counts the rows that are not of the log's form (CsvRowForm) in the result.
    void checkForm() { checkForm_ = true; }
    const CsvParseResult& result() const { return result_; }
    int size() const { return size_; }

private:
    enum class Property { None, Model, SerialNo, Name, AlarmMax, AlarmMin };
    enum class RowEvent { More, Done, Unplain };

    struct ScannedRow {
        static constexpr int kMaxFields = 16;
        std::string_view fields[kMaxFields];
        int count = 0;
        const char* fieldStart = nullptr;
        int next = 0; // the position after the row's carriage return
    };

    void finish();
    static Property propertyOf(std::string_view field);
    bool scanPlainRow(int position, ScannedRow& row) const;
    RowEvent takeSpecial(const char* at, ScannedRow& row) const;
    void takeScannedRow(const ScannedRow& row);
    static bool onlyLineFeeds(const char* from, const char* to);
    static bool hasLongField(const char* from, const char* to);
    bool parseRow(const char* from, const char* to, bool ended);
    bool takeTitle(std::string_view text, int field, bool rowEnds);
    void endHeader(int columnCount);
    bool takeField(std::string_view text, int field, bool rowEnds);
    void takeProperty(std::string_view text, int field);
    void appendRow(int fieldCount);
    void checkRowForm(int fieldCount);
    bool isRowOfForm(int fieldCount) const;

    Log& log_;
    const BufferEnd end_;
    const LoggerIdentity* identity_;
    const char* data_;
    const int size_;
    CsvParseResult result_;
    bool over_ = false;
    bool checkForm_ = false;
    bool inHeader_ = true;
    bool propertyRows_ = false;
    bool rowAccepted_ = false;
    Property rowProperty_ = Property::None;
    int rowCounter_ = -1;
    std::string_view work_[LogRow::kTextCount];
    std::string scratch_;
    ScannedRow scanned_;
};
