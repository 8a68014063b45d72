#include "logdata/csv/CsvTextParse.h"

#include "logdata/csv/CsvRowForm.h"
#include "logdata/record/Log.h"
#include "logdata/record/LoggerIdentity.h"
#include "logdata/values/ColumnTitle.h"
#include "logdata/values/TextTables.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One bit for each of the 16 bytes from p that may end a field or a row: the comma, the
// carriage return and the line feed all lie at or below the comma, while digits, letters and
// the date and time marks lie above it.
unsigned specialBytes(const char* p) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ordinary = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(',' + 1)), bytes);
    return ~unsigned(_mm_movemask_epi8(ordinary)) & 0xFFFFu;
#else
    unsigned mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= unsigned(static_cast<unsigned char>(p[i]) <= ',') << i;
    return mask;
#endif
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

CsvTextParse::CsvTextParse(Log& log, BufferEnd end, const LoggerIdentity* identity, bool inHeader)
    : log_(log), end_(end), identity_(identity), data_(log.rawData()), size_(log.rawSize()),
      inHeader_(inHeader) {}

bool CsvTextParse::runUntil(int stopAt) {
    if (over_)
        return true;
    int position = log_.parsePosition();
    while (position < size_) {
        if (!inHeader_ && position >= stopAt)
            return false;
        if (!inHeader_ && scanPlainRow(position, scanned_)) {
            takeScannedRow(scanned_);
            position = scanned_.next;
            log_.setParsePosition(position);
            continue;
        }
        const char* start = data_ + position;
        const void* cr = std::memchr(start, '\r', size_t(size_ - position));
        const int rowEnd = cr ? int(static_cast<const char*>(cr) - data_) : size_;
        if (!cr && onlyLineFeeds(start, data_ + size_)) {
            log_.setParsePosition(size_);
            break;
        }
        if (!cr) {
            // A field already too long fails now, since no carriage return can save it.
            if (hasLongField(start, data_ + size_)) {
                result_.invalid = true;
                break;
            }
            // A growing text waits for the rest of the row. The logger ends every row with
            // a carriage return, so a file that ends without one was cut short: the fields
            // of its last row that ended are taken, the one cut off never is, and the row
            // is never added.
            if (end_ == BufferEnd::Growing)
                break;
            parseRow(start, data_ + size_, false);
            log_.setParsePosition(size_);
            break;
        }
        if (!parseRow(start, data_ + rowEnd, true))
            break;
        position = rowEnd + 1;
        log_.setParsePosition(position);
    }
    finish();
    return true;
}

void CsvTextParse::finish() {
    over_ = true;
    // A whole text without a complete header row (an empty file, one cut inside its header) is
    // no log.
    if (inHeader_ && end_ == BufferEnd::Complete)
        result_.invalid = true;
    if (result_.invalid && inHeader_)
        result_.rowsBegun = 0;
}

CsvTextParse::Property CsvTextParse::propertyOf(std::string_view field) {
    if (field == "Model")
        return Property::Model;
    if (field == "Serial No.")
        return Property::SerialNo;
    if (field == "Name")
        return Property::Name;
    if (field == "Alarm Max.")
        return Property::AlarmMax;
    if (field == "Alarm Min.")
        return Property::AlarmMin;
    return Property::None;
}

// Splits the row at position when it is a plain one: complete, without line feeds inside
// it (one or more before it are skipped), with at most 16 fields of at most 45 characters.
// Every other row goes the general way.
bool CsvTextParse::scanPlainRow(int position, ScannedRow& row) const {
    const char* p = data_ + position;
    const char* const end = data_ + size_;
    while (p < end && *p == '\n')
        ++p;
    row.count = 0;
    row.fieldStart = p;
    // Sixteen bytes at a time: every byte that may end a field is one bit of the mask.
    for (; end - p >= 16; p += 16) {
        for (unsigned mask = specialBytes(p); mask != 0; mask &= mask - 1) {
            const RowEvent event = takeSpecial(p + __builtin_ctz(mask), row);
            if (event != RowEvent::More)
                return event == RowEvent::Done;
        }
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) > ',')
            continue;
        const RowEvent event = takeSpecial(p, row);
        if (event != RowEvent::More)
            return event == RowEvent::Done;
    }
    return false; // not complete yet, or the last row of a file: the general way
}

// A byte at or below the comma inside a row: a comma ends a field, a carriage return the
// row; a line feed inside the row, too many fields or a long field make it no plain row.
CsvTextParse::RowEvent CsvTextParse::takeSpecial(const char* at, ScannedRow& row) const {
    if (*at == '\n')
        return RowEvent::Unplain;
    if (*at != ',' && *at != '\r')
        return RowEvent::More;
    if (row.count == ScannedRow::kMaxFields || at - row.fieldStart > CsvParser::kMaxFieldLength)
        return RowEvent::Unplain;
    row.fields[row.count++] = std::string_view(row.fieldStart, size_t(at - row.fieldStart));
    row.fieldStart = at + 1;
    if (*at != '\r')
        return RowEvent::More;
    row.next = int(at + 1 - data_);
    return RowEvent::Done;
}

// A data row goes straight to the log; every other row field by field.
void CsvTextParse::takeScannedRow(const ScannedRow& row) {
    const std::string_view first = row.fields[0];
    if (propertyRows_ || first.empty() || !isDigit(first[0])) {
        for (int i = 0; i < row.count; ++i)
            takeField(row.fields[i], i, i == row.count - 1);
        return;
    }
    ++rowCounter_;
    result_.rowsBegun = rowCounter_ + 1;
    // A row of a date alone is begun but holds no sample.
    if (row.count < 2) {
        checkRowForm(row.count);
        return;
    }
    for (int t = 0; t < LogRow::kTextCount; ++t)
        work_[t] = t < row.count ? row.fields[t] : std::string_view();
    appendRow(row.count);
}

bool CsvTextParse::onlyLineFeeds(const char* from, const char* to) {
    for (; from < to; ++from)
        if (*from != '\n')
            return false;
    return true;
}

bool CsvTextParse::hasLongField(const char* from, const char* to) {
    int length = 0;
    for (; from < to; ++from) {
        if (*from == ',')
            length = 0;
        else if (*from != '\n' && ++length > CsvParser::kMaxFieldLength)
            return true;
    }
    return false;
}

// Splits one row (without its carriage return, line feeds dropped) into fields and takes
// them; false when the text is invalid. A row that has not ended (the cut end of a file)
// gives the fields before its last comma, and the one after it is dropped; a header that
// has not ended gives nothing.
bool CsvTextParse::parseRow(const char* from, const char* to, bool ended) {
    if (!ended && inHeader_)
        return true;
    while (from < to && *from == '\n')
        ++from;
    if (std::memchr(from, '\n', size_t(to - from))) {
        scratch_.assign(from, to);
        std::erase(scratch_, '\n');
        from = scratch_.data();
        to = from + scratch_.size();
    }
    int field = 0;
    const char* fieldStart = from;
    for (const char* at = from;; ++at) {
        if (at < to && *at != ',')
            continue;
        const std::string_view text(fieldStart, size_t(at - fieldStart));
        const bool rowEnds = at == to;
        if (rowEnds && !ended)
            return true;
        if (text.size() > size_t(CsvParser::kMaxFieldLength)) {
            result_.invalid = true;
            return false;
        }
        if (!(inHeader_ ? takeTitle(text, field, rowEnds) : takeField(text, field, rowEnds)))
            return false;
        if (rowEnds)
            return true;
        ++field;
        fieldStart = at + 1;
    }
}

bool CsvTextParse::takeTitle(std::string_view text, int field, bool rowEnds) {
    if (findColumnTitleLatin1(text) < 0) {
        result_.invalid = true;
        return false;
    }
    const QString title = latin1(text);
    log_.columnTitles().add(title);
    if (splitColumnTitle(title, nullptr, nullptr)) {
        // A log holds four channels; a header naming more is not one of the logger's.
        if (log_.channelCount() == Log::kMaxChannels) {
            result_.invalid = true;
            return false;
        }
        log_.setChannelCount(log_.channelCount() + 1);
    }
    if (rowEnds)
        endHeader(field + 1);
    return true;
}

void CsvTextParse::endHeader(int columnCount) {
    inHeader_ = false;
    log_.setColumnCount(columnCount);
    for (int k = 0; k < log_.channelCount(); ++k)
        log_.setShownFlag(k, true);
    if (log_.isDeviceLog() && identity_) {
        if (log_.modelName().isEmpty())
            log_.setModelName(identity_->modelName);
        if (log_.serialNumber().isEmpty())
            log_.setSerialNumber(identity_->serialNumber);
        if (log_.loggerName().isEmpty() && !log_.isLoggerNameTyped())
            log_.setLoggerName(identity_->loggerName);
    }
}

bool CsvTextParse::takeField(std::string_view text, int field, bool rowEnds) {
    if (field == 0) {
        if (!propertyRows_ && (text.empty() || !isDigit(text[0])))
            propertyRows_ = true;
        rowProperty_ = propertyRows_ ? propertyOf(text) : Property::None;
        rowAccepted_ = !propertyRows_ || rowProperty_ != Property::None;
        if (!rowAccepted_ || (!propertyRows_ && rowEnds))
            checkRowForm(1);
        if (rowAccepted_) {
            for (std::string_view& t : work_)
                t = {};
            work_[0] = text;
            ++rowCounter_;
            result_.rowsBegun = rowCounter_ + 1;
        }
        return true;
    }
    if (!rowAccepted_)
        return true;
    if (field < LogRow::kTextCount)
        work_[field] = text;
    if (propertyRows_)
        takeProperty(text, field);
    else if (rowEnds)
        appendRow(field + 1);
    return true;
}

void CsvTextParse::takeProperty(std::string_view text, int field) {
    switch (rowProperty_) {
    case Property::Model:
        if (field == 1)
            log_.setModelName(latin1(text));
        break;
    case Property::SerialNo:
        if (field == 1)
            log_.setSerialNumber(latin1(text));
        break;
    case Property::Name:
        if (field == 1 && !log_.isLoggerNameTyped())
            log_.setLoggerName(latin1(text));
        break;
    case Property::AlarmMax:
        if (field >= 2 && field <= 5)
            log_.setHighLimitText(field - 2, latin1(text));
        break;
    case Property::AlarmMin:
        if (field >= 2 && field <= 5)
            log_.setLowLimitText(field - 2, latin1(text));
        break;
    case Property::None:
        break;
    }
}

// Appends the work row of fieldCount fields. A channel whose field the row does not have, or
// whose field is empty, gets an invalid sample (LogSample reads the empty text as none).
void CsvTextParse::appendRow(int fieldCount) {
    checkRowForm(fieldCount);
    log_.rows().appendCsvFields(work_);
    log_.times().appendLatin1(work_[LogRow::kDate], work_[LogRow::kTime]);
    for (int k = 0; k < log_.channelCount(); ++k) {
        const int field = LogRow::kFirstValue + k;
        const LogSample sample =
            field < fieldCount ? LogSample::fromLatin1(work_[field]) : LogSample();
        log_.channel(k).addSample(sample.value, sample.valid != 0);
    }
}

void CsvTextParse::checkRowForm(int fieldCount) {
    if (checkForm_ && !isRowOfForm(fieldCount))
        ++result_.rowsOutOfForm;
}

// A property row the parser does not take is no row of the logger's either.
bool CsvTextParse::isRowOfForm(int fieldCount) const {
    if (propertyRows_)
        return rowAccepted_;
    if (fieldCount != log_.columnCount() || fieldCount <= LogRow::kTime)
        return false;
    if (!CsvRowForm::isDate(work_[LogRow::kDate]) || !CsvRowForm::isTime(work_[LogRow::kTime]))
        return false;
    for (int k = 0; k < log_.channelCount(); ++k)
        if (!CsvRowForm::isValue(work_[LogRow::kFirstValue + k]))
            return false;
    return true;
}
