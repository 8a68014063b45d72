/*
 * Answers the page elements' questions about one log, in one report language fixed at
 * construction. Texts pass through eightBit() or a time formatter and come out as byte strings,
 * while values stay decimal and may be absent. The table's alarm bounds are worked out once in the
 * constructor; isTableAlarm() compares a row's value with them, and isRowInTableAlarm() and the
 * data table build on that.
 */
#include "reports/pdf/PdfLogSource.h"

#include "logdata/record/Log.h"
#include "logdata/values/CodePageText.h"
#include "logdata/values/TextTables.h"
#include "logdata/values/TimeTexts.h"

#include <algorithm>

namespace {
// Room for any of the report's times and spans.
constexpr std::size_t kTimeTextSize = 64;
// Room for a text of the log (name, note, titles): the converter's limit of characters.
constexpr std::size_t kTextBufferSize = 2 * CodePageText::kMaxWideLength + 1;

using TimeFormat = void (*)(int64_t, char*, std::size_t);

std::string timeText(TimeFormat format, int64_t time) {
    char buffer[kTimeTextSize];
    format(time, buffer, sizeof buffer);
    return buffer;
}
} // namespace

// Keeps a reference to the log, which must outlive this object. A language other than Chinese
// becomes English, so the rest of the class has two cases to handle.
PdfLogSource::PdfLogSource(const Log& log, int lang)
    : log_(log), lang_(lang == Language::kChinese ? Language::kChinese : Language::kEnglish) {
    const DecimalValue margin = DecimalValue::parseLatin1("0.01");
    for (int k = 0; k < channelCount(); ++k) {
        // Limits of 2 and 8 give the bounds 2.01 and 7.99. With limits less than 0.02 apart the
        // bounds cross, and every valid value is then in alarm. The array has four places, so
        // Log::kMaxChannels must not exceed 4.
        if (hasLimits(k))
            alarmBounds_[size_t(k)] =
                AlarmBounds{log_.lowLimit(k).value + margin, log_.highLimit(k).value - margin};
    }
}

bool PdfLogSource::isChinese() const {
    return lang_ == Language::kChinese;
}

std::string PdfLogSource::eightBit(const QString& text) const {
    char buffer[kTextBufferSize];
    CodePageText::toEightBit(text, CodePageText::forLanguage(lang_), buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> PdfLogSource::labels(std::span<const TextPair> pairs) const {
    std::vector<std::string> texts;
    for (const TextPair& pair : pairs)
        texts.push_back(eightBit(pair.get(lang_)));
    return texts;
}

std::string PdfLogSource::loggerName() const {
    return eightBit(log_.loggerName());
}

std::string PdfLogSource::note() const {
    return eightBit(log_.note());
}

std::string PdfLogSource::model() const {
    return eightBit(modelAfterDash(log_.modelName()));
}

std::string PdfLogSource::serialNumber() const {
    return eightBit(log_.serialNumber());
}

std::string PdfLogSource::intervalText() const {
    return timeText(TimeTexts::shortSpanText, log_.times().interval());
}

std::string PdfLogSource::durationText() const {
    return timeText(TimeTexts::longSpanText, log_.times().duration());
}

std::string PdfLogSource::firstTimeText() const {
    return timeText(TimeTexts::dateAndTimeText, log_.times().first());
}

std::string PdfLogSource::lastTimeText() const {
    return timeText(TimeTexts::dateAndTimeText, log_.times().last());
}

std::string PdfLogSource::statisticsList(LogPages::ChannelList list) const {
    return ReportForms::channelList(log_, list, lang_);
}

std::string PdfLogSource::limitsList(LogPages::ChannelList list) const {
    return ReportForms::channelList(log_, list, lang_, LogPages::Channels::All);
}

// Capped because the result bounds the loops over channels and the index into alarmBounds_.
int PdfLogSource::channelCount() const {
    return std::min(log_.channelCount(), Log::kMaxChannels);
}

int PdfLogSource::columnCount() const {
    return log_.columnCount();
}

int PdfLogSource::rowCount() const {
    return log_.rowCount();
}

std::string PdfLogSource::columnTitle(int c) const {
    return eightBit(columnTitleIn(log_.columnTitles().get(c), lang_));
}

bool PdfLogSource::isPercentChannel(int k) const {
    // Date and time are CSV columns 0 and 1, so channel k's heading is column k + 2.
    return log_.columnHeading(k + 2, lang_).unit == u"%";
}

int64_t PdfLogSource::rowTime(int row) const {
    return log_.times().at(row);
}

// Neither k nor row is checked here; isTableAlarm() checks the channel before it calls this.
std::optional<DecimalValue> PdfLogSource::value(int k, int row) const {
    const LogSample sample = log_.channel(k).sample(row);
    if (!sample.valid)
        return std::nullopt;
    return sample.value;
}

bool PdfLogSource::hasLimits(int k) const {
    return log_.highLimit(k).valid && log_.lowLimit(k).valid;
}

bool PdfLogSource::isTableAlarm(int k, int row) const {
    // The range check comes first, as it guards the array index. A channel without both limits has
    // no bounds and is never in alarm.
    if (k < 0 || k >= channelCount() || !alarmBounds_[size_t(k)])
        return false;
    const AlarmBounds& bounds = *alarmBounds_[size_t(k)];
    const std::optional<DecimalValue> v = value(k, row);
    // An invalid value is no alarm. The comparison is strict, so a value equal to a bound is not
    // one either: with limits of 2 and 8, 8 is in alarm and 7.98 is not.
    return v && (*v < bounds.below || *v > bounds.above);
}

bool PdfLogSource::isRowInTableAlarm(int row) const {
    for (int k = 0; k < channelCount(); ++k) {
        if (isTableAlarm(k, row))
            return true;
    }
    return false;
}

PdfGraphData PdfLogSource::graphData(int k) const {
    PdfGraphData data;
    data.title = eightBit(ReportForms::channelCaption(log_, k, lang_));
    data.colourIndex = k;
    data.chinese = isChinese();
    const int rows = rowCount();
    data.times.reserve(size_t(rows));
    data.values.reserve(size_t(rows));
    // Times and values grow together, one entry per row. An invalid value keeps its place as an
    // empty optional, so entry n of both lists is the same row.
    for (int row = 0; row < rows; ++row) {
        data.times.push_back(rowTime(row));
        data.values.push_back(value(k, row));
    }
    const LogChannel& channel = log_.channel(k);
    data.maximum = channel.maximum();
    data.minimum = channel.minimum();
    // Each limit is taken over by itself, unlike in hasLimits(): a channel with only a high limit
    // has it in its graph but raises no table alarm.
    if (log_.highLimit(k).valid)
        data.high = log_.highLimit(k).value;
    if (log_.lowLimit(k).valid)
        data.low = log_.lowLimit(k).value;
    return data;
}

QString PdfLogSource::modelAfterDash(const QString& model) {
    const qsizetype dash = model.indexOf(u'-');
    // "AB-12-C" gives "12-C", as only the first dash counts; "AB-" comes back whole, since nothing
    // follows its dash.
    if (dash < 0 || dash + 1 >= model.size())
        return model;
    return model.mid(dash + 1);
}
