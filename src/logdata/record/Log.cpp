/*
 * Holds one log from its raw bytes to the texts the pages show. Bytes arrive through putBytes() or
 * takeRaw(), values through addSample(), and the rows, times and channels share one row numbering.
 * The range setters clamp to the rows present, pass the range on to the channels and then
 * recompute, which refreshes the statistics texts and the revision number. The model row found by
 * setModelName() decides the channel headings and whether channels can be hidden.
 */
#include "logdata/record/Log.h"

#include "logdata/model/ModelTable.h"
#include "logdata/values/ColumnTitle.h"
#include "logdata/values/TextTables.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// printf-style "%.Nf" without the C locale's decimal separator getting in the way.
QString fixedText(double value, int decimals) {
    // Room for the largest double: 309 digits before the point, a sign, the point and the few
    // decimals asked for here.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString normalisedUnit(const QString& unit, int lang) {
    const bool chinese = lang == Language::kChinese;
    if (unit == u"C" || unit == u"℃")
        return chinese ? QStringLiteral("℃") : QStringLiteral("C");
    if (unit == u"F")
        return chinese ? QStringLiteral("ºF") : QStringLiteral("F");
    return unit;
}

// Every log starts with a number of its own, and takes a new one whenever its statistics are
// computed again.
uint64_t newRevision() {
    // Shared by all logs and atomic, so two logs never get the same number, even when they are
    // made on different threads.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

} // namespace

Log::Log() : statisticsRevision_(newRevision()) {}

// An unknown name leaves modelRow_ null, which the methods below test before use. The pointer
// stays good because the table is never changed once built.
void Log::setModelName(const QString& name) {
    modelName_ = name;
    modelRow_ = ModelTable::instance().find(name);
}

// The flag sets a typed name apart from one that came with the log: KeptLogTexts keeps a name when
// it is set and does not overwrite one on restoring.
void Log::typeLoggerName(const QString& name) {
    loggerName_ = name;
    loggerNameTyped_ = true;
}

void Log::typeNote(const QString& note) {
    note_ = note;
    noteTyped_ = true;
}

int Log::modelChannelCount() const {
    return modelRow_ ? modelRow_->channelCount() : 0;
}

// Blocks may arrive in any order and may overwrite bytes already held. Null bytes reserve the
// length, with the new part zeroed. On false the log is unchanged.
bool Log::putBytes(int64_t offset, int64_t length, const char* bytes) {
    if (offset < 0 || length < 0 || offset + length > INT_MAX)
        return false;
    const int64_t end = offset + length;
    if (end > rawSize_) {
        if (end > rawCapacity_ && !growRaw(end))
            return false;
        // Bytes not written yet read as zeros, never as what the memory held before.
        const int64_t zeroFrom = rawSize_;
        // With 100 bytes held, a block of 50 at offset 150 zeroes bytes 100 to 149 and leaves the
        // rest to the copy below. Without bytes the zeros run to the end.
        const int64_t zeroTo = bytes ? std::max(offset, rawSize_) : end;
        std::memset(raw_.get() + zeroFrom, 0, size_t(zeroTo - zeroFrom));
        rawSize_ = end;
    }
    if (bytes && length > 0)
        std::memcpy(raw_.get() + offset, bytes, size_t(length));
    return true;
}

// The parse position is pulled back with the size, so that parsing never resumes beyond the text.
// The capacity stays for bytes that follow.
void Log::dropRawFrom(int size) {
    if (size < 0 || size >= rawSize_)
        return;
    rawSize_ = size;
    parsePosition_ = std::min(parsePosition_, size);
}

// Takes ownership of the block; size must not exceed what was allocated, as it becomes the
// capacity too. A null block counts as empty whatever size says.
void Log::takeRaw(std::unique_ptr<char[]> bytes, int size) {
    raw_ = std::move(bytes);
    rawSize_ = raw_ ? std::max(size, 0) : 0;
    rawCapacity_ = rawSize_;
    workerReadCount_ = 0;
}

std::unique_ptr<char[]> Log::releaseRaw() {
    rawSize_ = 0;
    rawCapacity_ = 0;
    parsePosition_ = 0;
    workerReadCount_ = 0;
    return std::move(raw_);
}

// A download grows its log block by block: grow by half again at least, so that the copies
// stay few. The first reservation (a file's length) is taken exactly.
bool Log::growRaw(int64_t needed) {
    // From a capacity of 1000, a need of 1001 gives 1500 and a need of 4000 gives 4000.
    const int64_t capacity =
        rawCapacity_ == 0 ? needed
                          : std::min<int64_t>(INT_MAX, std::max(needed, rawCapacity_ * 3 / 2));
    try {
        auto grown = std::make_unique_for_overwrite<char[]>(size_t(capacity));
        if (rawSize_ > 0)
            std::memcpy(grown.get(), raw_.get(), size_t(rawSize_));
        // The old block is let go only after the new one is filled, so a failed allocation loses
        // nothing.
        raw_ = std::move(grown);
    } catch (const std::bad_alloc&) {
        return false;
    }
    rawCapacity_ = capacity;
    return true;
}

// The loops over channelCount_ below index fixed per-channel arrays without a check of their own
// and rely on this clamp.
void Log::setChannelCount(int count) {
    channelCount_ = std::clamp(count, 0, kMaxChannels);
}

ColumnHeading Log::columnHeading(int column) const {
    return columnHeading(column, Language::index());
}

ColumnHeading Log::columnHeading(int c, int lang) const {
    const QString title = columnTitles_.get(c);
    // Date, time and the columns after the last channel have a translated title and no unit. With
    // two channels, columns 2 and 3 are channels and 4 onwards falls in here.
    if (c == 0 || c == 1 || (c > channelCount_ + 1 && c < columnCount_))
        return {columnTitleIn(title, lang), QString()};
    if (c >= 0 && c < columnCount_ && modelRow_) {
        // A known model gives the channel its name; the title in the log supplies just the unit.
        QString name, unit;
        splitColumnTitle(title, &name, &unit);
        return {modelRow_->channelName(c - 2, lang), normalisedUnit(unit, lang)};
    }
    ColumnHeading heading{c >= 0 && c < columnCount_ ? title : QString(), QString()};
    if (modelName_.startsWith(u"QXR")) {
        const bool chinese = lang == Language::kChinese;
        // The sixth character of the model name tells the unit, as in "QXR12F"; a shorter name
        // means Celsius.
        const bool fahrenheit = modelName_.size() > 5 && modelName_.at(5) == u'F';
        heading.name = chinese ? QStringLiteral("温度") : QStringLiteral("T");
        heading.unit = fahrenheit ? (chinese ? QStringLiteral("℉") : QStringLiteral("F"))
                                  : (chinese ? QStringLiteral("℃") : QStringLiteral("C"));
    }
    return heading;
}

// Text and parsed limit change together: the pages print the text while isAlarm() compares the
// number.
void Log::setLimitText(QString& held, LogSample& limit, const QString& newText) {
    held = newText;
    limit = limitOfText(newText);
}

LogSample Log::limitOfText(const QString& limitText) {
    // An empty text (a log without alarm rows) is no limit, like "OFF": a limit of 0 would
    // put every row in alarm.
    if (limitText.isEmpty() || limitText == text(Text::Off, Language::kEnglish))
        return {};
    LogSample limit = LogSample::fromText(limitText);
    limit.keyPoint = 0;
    return limit;
}

// k is not checked here or in setLowLimitText(): callers pass 0 .. kMaxChannels - 1.
void Log::setHighLimitText(int k, const QString& text) {
    setLimitText(highLimitTexts_[k], highLimits_[k], text);
}

void Log::setLowLimitText(int k, const QString& text) {
    setLimitText(lowLimitTexts_[k], lowLimits_[k], text);
}

// Present only when both limits are set; isAlarm() in contrast tests either one by itself.
ChannelLimits Log::limitsAsNumbers(int k) const {
    ChannelLimits limits;
    if (k < 0 || k >= kMaxChannels || !highLimits_[k].valid || !lowLimits_[k].valid)
        return limits;
    limits.present = true;
    limits.high = highLimits_[k].value.toDouble();
    limits.low = lowLimits_[k].value.toDouble();
    return limits;
}

bool Log::addSample(int k, const DecimalValue& value, bool valid) {
    return k >= 0 && k < kMaxChannels && channels_[k].addSample(value, valid);
}

SampleNumber Log::sampleAsNumber(int k, int row) const {
    if (k < 0 || k >= kMaxChannels)
        return {};
    const LogSample sample = channels_[k].sample(row);
    return {sample.value.toDouble(), sample.valid != 0, times_.at(row)};
}

bool Log::isAlarm(int row, int k) const {
    if (row < 0 || row > rowCount() || k < 0 || k >= channelCount_)
        return false;
    const LogSample sample = channels_[k].sample(row);
    if (!sample.valid)
        return false;
    // Reaching a limit already counts: a sample of 30.0 is in alarm at a high limit of 30.0.
    return (highLimits_[k].valid && sample.value >= highLimits_[k].value) ||
           (lowLimits_[k].valid && sample.value <= lowLimits_[k].value);
}

bool Log::isShown(int k) const {
    return k >= 0 && k < channelCount_ && shown_[k];
}

// Ignored for a log whose model is unknown.
void Log::setShown(int k, bool shown) {
    if (modelRow_ && k >= 0 && k < modelRow_->channelCount() && k < kMaxChannels)
        shown_[k] = shown;
}

void Log::setRangeStart(int i) {
    // The outer max comes last so that an empty log, where rowCount() - 1 is -1, gives 0.
    i = std::max(0, std::min(i, rowCount() - 1));
    rangeStart_ = i;
    // The start wins: moving it to 8 in a range of 2 to 5 gives 8 to 8. An end of -1 means up to
    // the last row and stays open.
    if (rangeEnd_ != -1 && rangeEnd_ < i)
        rangeEnd_ = i;
    // The channels hold the range themselves, so they must have it before the statistics are
    // computed.
    for (LogChannel& channel : channels_)
        channel.setRangeStart(i);
    computeStatistics();
}

// Here the end wins and pulls the start back. Choosing the last row stores its index, not -1, so
// rows added later stay outside the range.
void Log::setRangeEnd(int i) {
    i = std::max(0, std::min(i, rowCount() - 1));
    rangeEnd_ = i;
    if (rangeStart_ > i)
        rangeStart_ = i;
    for (LogChannel& channel : channels_)
        channel.setRangeEnd(i);
    computeStatistics();
}

void Log::setWholeRange() {
    rangeStart_ = 0;
    rangeEnd_ = -1;
    for (LogChannel& channel : channels_)
        channel.setWholeRange();
    computeStatistics();
}

// Sets the log's own range alone; the channels keep theirs and nothing is recomputed.
void Log::setStoredRange(int start, int end) {
    // A file may hold any numbers here: they are taken as the channels take them, within the
    // rows and with the end never before the start.
    const int last = rowCount() - 1;
    rangeStart_ = std::max(0, std::min(start, last));
    rangeEnd_ = end == -1 ? -1 : std::max(0, std::min(end, last));
    if (rangeEnd_ != -1 && rangeStart_ > rangeEnd_)
        rangeStart_ = rangeEnd_;
}

int Log::rowsInRange() const {
    if (rowCount() == 0)
        return 0;
    // Rows may have gone since the range was set (a log read again): never below 0 or beyond
    // the rows.
    const int64_t start = rangeStart_;
    // With 100 rows, 10 to 19 gives 10 rows, and a start of 10 with an end of -1 or 150 gives 90.
    // A start of 120 gives -20, which the clamp turns into 0.
    const int64_t rows = rangeEnd_ != -1 && rangeEnd_ < rowCount() ? int64_t(rangeEnd_) - start + 1
                                                                   : int64_t(rowCount()) - start;
    return int(std::clamp<int64_t>(rows, 0, rowCount()));
}

// The texts are made here once, so they are as old as the last call. Maximum and minimum keep
// their own decimals, the mean gets one and the deviation three.
void Log::computeStatistics() {
    statisticsRevision_ = newRevision();
    for (int k = 0; k < channelCount_; ++k) {
        LogChannel& channel = channels_[k];
        channel.computeStatistics();
        maximumTexts_[k] = channel.maximum().toString();
        minimumTexts_[k] = channel.minimum().toString();
        meanTexts_[k] = fixedText(channel.mean().toDouble(), 1);
        deviationTexts_[k] = fixedText(channel.standardDeviation(), 3);
    }
}

QString Log::startText() const {
    if (rowCount() == 0)
        return {};
    return rows_.text(0, LogRow::kDate) + QLatin1String("   ") + rows_.text(0, LogRow::kTime);
}

QString Log::stopText() const {
    if (rowCount() == 0)
        return {};
    const int last = rowCount() - 1;
    return rows_.text(last, LogRow::kDate) + QLatin1String("   ") + rows_.text(last, LogRow::kTime);
}

QString Log::rangeStartText() const {
    if (rowCount() == 0)
        return {};
    return rows_.text(rangeStart_, LogRow::kDate) + QLatin1String("  ") +
           rows_.text(rangeStart_, LogRow::kTime);
}

QString Log::rangeEndText() const {
    if (rowCount() == 0)
        return {};
    const int end = effectiveRangeEnd();
    return rows_.text(end, LogRow::kDate) + QLatin1String("  ") + rows_.text(end, LogRow::kTime);
}

QString Log::rowCountText() const {
    return QString::number(rowCount());
}

QString Log::rowsInRangeText() const {
    return QString::number(rowsInRange());
}

// Keeps the raw bytes and sends the parse position back to 0, so the text can be parsed again from
// its start. The channels' samples stay.
void Log::markNotLoaded() {
    rows_.clear();
    times_.clear();
    workerReadCount_ = 0;
    parsePosition_ = 0;
    loaded_ = false;
}

// Frees the raw bytes and the samples but leaves rows and times in place.
void Log::clearSamples() {
    raw_.reset();
    rawCapacity_ = 0;
    rawSize_ = 0;
    workerReadCount_ = 0;
    loaded_ = false;
    for (LogChannel& channel : channels_)
        channel.clear();
}

// The counterpart that keeps the raw bytes, the parse position and the loaded flag. Samples go
// together with the rows because both are addressed by row number.
void Log::clearRowsAndSamples() {
    rows_.clear();
    times_.clear();
    for (LogChannel& channel : channels_)
        channel.clear();
}
