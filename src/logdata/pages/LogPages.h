#pragma once

#include <QString>
#include <vector>

class Log;

// One painted line of an information page: label, separator and value side by side.
struct PageLine {
    // The note page puts an edit control after the label of two of its lines.
    enum class Editor { None, LoggerName, Note };

    QString label;
    QString separator;
    QString value;
    Editor editor = Editor::None;

    QString text() const { return label + separator + value; }
    bool operator==(const PageLine&) const = default;
};

// The text lines of the note page, the log setup page and the statistics page of a log, and the
// per-channel lists they are made of. The pages paint these lines one under the other; the
// reports build on the same per-channel lists. Every text is in the language given.
class LogPages {
public:
    static constexpr const char16_t* kNoteSeparator = u": ";
    static constexpr const char16_t* kPageSeparator = u":    ";

    // Which per-channel list to build.
    enum class ChannelList {
        HighLimits,
        LowLimits,
        ValidCounts,
        InvalidCounts,
        Means,
        Maxima,
        Minima,
        Deviations,
    };

    // Model, Serial No., Log Start, then the Name and Note lines whose values are the logger name
    // and the note (the page edits those two in place).
    static std::vector<PageLine> noteLines(const Log& log, int lang);
    // Alarm Max., Alarm Min., Log Start, Log Stop, Log Interval, log Duration, Log Count.
    static std::vector<PageLine> setupLines(const Log& log, int lang);
    // Start Time, Stop Time, Log Duration, Log Count, Log Valid., Log Invalid, Log Avr.,
    // Log Max., Log Min., Std Dev, all over the statistics range.
    static std::vector<PageLine> statisticsLines(const Log& log, int lang);

    // Which channels a list names: those shown (the pages), or all of the log's (the alarm
    // limits of a report, which hold whether a channel is drawn or not).
    enum class Channels { Shown, All };

    // One piece per channel, in channel order, each piece ending in its blanks.
    static QString channelList(const Log& log, ChannelList list, int lang,
                               Channels channels = Channels::Shown);

    // The values of one row as the message line reads them out for the chart's cursor: date,
    // time, then a value piece per shown channel. Empty for a row outside the log.
    static QString rowReadout(const Log& log, int row, int lang);

    // One channel's piece of a list of values: "Temp: 26.9[C]  ", in Chinese "温度: 26.9 ℃   ".
    static QString valuePiece(const QString& name, const QString& value, const QString& unit,
                              int lang);

private:
    static QString channelPiece(const Log& log, int k, ChannelList list, int lang);
    static QString channelText(const Log& log, int k, ChannelList list);
    static QString intervalText(const Log& log);
    static QString logDurationText(const Log& log, int lang);
    static QString rangeDurationText(const Log& log, int lang);
};
