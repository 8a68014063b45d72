/*
 * Turns a log into the label and value lines that the note, setup and statistics pages paint. The
 * three line builders hand their labels and values to line(); values that run over the channels
 * come from channelList(), which joins one piece per channel out of channelPiece(), channelText()
 * and valuePiece(). The interval and the durations are worked out from the dates and times of
 * rows, while means, extremes and deviations are read ready made from the log. Nothing is stored
 * here, so a changed log shows once the lines are built again.
 */
#include "logdata/pages/LogPages.h"

#include "logdata/pages/LogTableText.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "logdata/values/TimeTexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The limit text that stands for "no limit set" in files and CSV property rows.
const QString kOffText = QStringLiteral("OFF");

PageLine line(Text label, const char16_t* separator, const QString& value, int lang,
              PageLine::Editor editor = PageLine::Editor::None) {
    return PageLine{text(label, lang), QString::fromUtf16(separator), value, editor};
}

bool isCountList(LogPages::ChannelList list) {
    return list == LogPages::ChannelList::ValidCounts ||
           list == LogPages::ChannelList::InvalidCounts;
}

// A limit can be the word "OFF" in place of a number, which channelPiece() must translate and
// print without a unit.
bool isLimitList(LogPages::ChannelList list) {
    return list == LogPages::ChannelList::HighLimits || list == LogPages::ChannelList::LowLimits;
}

} // namespace

std::vector<PageLine> LogPages::noteLines(const Log& log, int lang) {
    const char16_t* sep = kNoteSeparator;
    return {
        line(Text::Model, sep, log.modelName(), lang),
        line(Text::SerialNo, sep, log.serialNumber(), lang),
        line(Text::LogStart, sep, log.startText(), lang),
        line(Text::Name, sep, log.loggerName(), lang, PageLine::Editor::LoggerName),
        line(Text::Note, sep, log.note(), lang, PageLine::Editor::Note),
    };
}

// Both limit lists leave out hidden channels, since channelList() defaults to Channels::Shown; a
// caller that wants them passes Channels::All.
std::vector<PageLine> LogPages::setupLines(const Log& log, int lang) {
    const char16_t* sep = kPageSeparator;
    return {
        line(Text::AlarmMax, sep, channelList(log, ChannelList::HighLimits, lang), lang),
        line(Text::AlarmMin, sep, channelList(log, ChannelList::LowLimits, lang), lang),
        line(Text::LogStart, sep, log.startText(), lang),
        line(Text::LogStop, sep, log.stopText(), lang),
        line(Text::LogInterval, sep, intervalText(log), lang),
        line(Text::LogDurationSetup, sep, logDurationText(log, lang), lang),
        line(Text::LogCount, sep, log.rowCountText(), lang),
    };
}

std::vector<PageLine> LogPages::statisticsLines(const Log& log, int lang) {
    const char16_t* sep = kPageSeparator;
    return {
        line(Text::StartTime, sep, log.rangeStartText(), lang),
        line(Text::StopTime, sep, log.rangeEndText(), lang),
        line(Text::LogDuration, sep, rangeDurationText(log, lang), lang),
        line(Text::LogCountSecond, sep, log.rowsInRangeText(), lang),
        line(Text::LogValidSecond, sep, channelList(log, ChannelList::ValidCounts, lang), lang),
        line(Text::LogInvalidSecond, sep, channelList(log, ChannelList::InvalidCounts, lang), lang),
        line(Text::LogAvr, sep, channelList(log, ChannelList::Means, lang), lang),
        line(Text::LogMax, sep, channelList(log, ChannelList::Maxima, lang), lang),
        line(Text::LogMin, sep, channelList(log, ChannelList::Minima, lang), lang),
        line(Text::StdDev, sep, channelList(log, ChannelList::Deviations, lang), lang),
    };
}

// The pieces need no joiner, as they bring their own trailing blanks. With channels 0 and 2 shown
// out of three, the list is the piece of 0 followed directly by that of 2.
QString LogPages::channelList(const Log& log, ChannelList list, int lang, Channels channels) {
    QString pieces;
    for (int k = 0; k < log.channelCount() && k < Log::kMaxChannels; ++k) {
        if (channels == Channels::All || log.isShown(k))
            pieces += channelPiece(log, k, list, lang);
    }
    return pieces;
}

QString LogPages::channelPiece(const Log& log, int k, ChannelList list, int lang) {
    // Columns 0 and 1 of the log are the date and the time, so channel k has its heading in column
    // k + 2.
    const ColumnHeading heading = log.columnHeading(k + 2, lang);
    const QString value = channelText(log, k, list);
    if (isCountList(list))
        return heading.name + u": "_s + value + u"   "_s;
    // The comparison is exact: "OFF" alone gets the translated word and loses the unit, other
    // texts go on to valuePiece().
    if (isLimitList(list) && value == kOffText)
        return heading.name + u": "_s + text(Text::Off, lang) + u"   "_s;
    return valuePiece(heading.name, value, heading.unit, lang);
}

QString LogPages::channelText(const Log& log, int k, ChannelList list) {
    switch (list) {
    case ChannelList::HighLimits:
        return log.highLimitText(k);
    case ChannelList::LowLimits:
        return log.lowLimitText(k);
    case ChannelList::ValidCounts:
        return QString::number(log.channel(k).validCount());
    case ChannelList::InvalidCounts:
        return QString::number(log.channel(k).invalidCount());
    case ChannelList::Means:
        return log.meanText(k);
    case ChannelList::Maxima:
        return log.maximumText(k);
    case ChannelList::Minima:
        return log.minimumText(k);
    case ChannelList::Deviations:
        return log.deviationText(k);
    }
    return {};
}

QString LogPages::rowReadout(const Log& log, int row, int lang) {
    if (row < 0 || row >= log.rowCount())
        return {};
    const LogRows& rows = log.rows();
    QString text =
        rows.text(row, LogRow::kDate) + u"  "_s + rows.text(row, LogRow::kTime) + u"   "_s;
    for (int k = 0; k < log.channelCount(); ++k) {
        if (!log.isShown(k))
            continue;
        // Two numberings meet here: columnHeading() counts the log's columns, cell() the table's,
        // which start with the running number. Channel 0 is therefore column 2 for the heading and
        // 3 for the cell.
        const ColumnHeading heading = log.columnHeading(k + 2, lang);
        // The table's cell text: a logger marker such as "N/A" in the language given.
        text +=
            valuePiece(heading.name, LogTableText::cell(log, row, k + 3, lang), heading.unit, lang);
    }
    return text;
}

QString LogPages::valuePiece(const QString& name, const QString& value, const QString& unit,
                             int lang) {
    if (lang == Language::kChinese)
        return name + u": "_s + value + u" "_s + unit + u"   "_s;
    return name + u": "_s + value + u"["_s + unit + u"]  "_s;
}

// The first two rows stand for the whole log; later gaps or changes of pace do not show. With
// fewer than two rows there is no interval to take and the value stays empty.
QString LogPages::intervalText(const Log& log) {
    if (log.rowCount() < 2)
        return {};
    const LogRows& rows = log.rows();
    return TimeTexts::intervalText(rows.text(0, LogRow::kDate), rows.text(0, LogRow::kTime),
                                   rows.text(1, LogRow::kDate), rows.text(1, LogRow::kTime));
}

// Spans the first to the last row whatever statistics range is set; rangeDurationText() follows
// the range.
QString LogPages::logDurationText(const Log& log, int lang) {
    if (log.rowCount() == 0)
        return {};
    const LogRows& rows = log.rows();
    const int last = log.rowCount() - 1;
    return TimeTexts::logDurationText(rows.text(0, LogRow::kDate), rows.text(0, LogRow::kTime),
                                      rows.text(last, LogRow::kDate),
                                      rows.text(last, LogRow::kTime), lang);
}

QString LogPages::rangeDurationText(const Log& log, int lang) {
    // Must come before the clamps below: without rows last would be -1, and std::clamp is
    // undefined when its upper bound lies below its lower one.
    if (log.rowCount() == 0)
        return {};
    const LogRows& rows = log.rows();
    // A range read from a file may lie outside the rows: the pages show the nearest row.
    const int last = log.rowCount() - 1;
    // With 10 rows a stored start of 12 becomes 9, the last row.
    const int start = std::clamp(log.rangeStart(), 0, last);
    const int end = std::clamp(log.effectiveRangeEnd(), 0, last);
    return TimeTexts::rangeDurationText(
        rows.text(start, LogRow::kDate), rows.text(start, LogRow::kTime),
        rows.text(end, LogRow::kDate), rows.text(end, LogRow::kTime), lang);
}
