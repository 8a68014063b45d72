#include "logdata/analysis/ExcursionLines.h"

#include "logdata/analysis/LogExcursions.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "logdata/values/TimeTexts.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr TextPair kTimeAbove = {u"Time Above Max.", u"超上限时长"};
constexpr TextPair kTimeBelow = {u"Time Below Min.", u"低于下限时长"};
constexpr TextPair kCountAbove = {u"Excursions Above Max.", u"超上限次数"};
constexpr TextPair kCountBelow = {u"Excursions Below Min.", u"低于下限次数"};
constexpr TextPair kLongestAbove = {u"Longest Above Max.", u"最长超上限"};
constexpr TextPair kLongestBelow = {u"Longest Below Min.", u"最长低于下限"};
constexpr TextPair kDegreeMinutesAbove = {u"Degree-Min. Above Max.", u"超上限度·分"};
constexpr TextPair kDegreeMinutesBelow = {u"Degree-Min. Below Min.", u"低于下限度·分"};
constexpr TextPair kInvalidTime = {u"Invalid Time", u"无效时长"};
constexpr TextPair kKinetic = {u"MKT (\u0394H %1 kJ/mol)", u"平均动力学温度（\u0394H %1 kJ/mol）"};
constexpr TextPair kMinuteUnit = {u"\u00B7min", u"\u00B7分"};
constexpr TextPair kRule = {u"Rule %1", u"报警规则 %1"};
constexpr TextPair kVerdict = {u"Verdict", u"判定"};
constexpr TextPair kPass = {u"pass", u"通过"};
constexpr TextPair kFail = {u"fail", u"未通过"};
constexpr TextPair kRuleFigures = {u"%1, %2 beyond, longest %3", u"%1，超限 %2，最长 %3"};
constexpr TextPair kNotReliable = {u", not reliable: the clock jumps", u"，不可靠：时钟跳变"};
constexpr TextPair kClockJumps = {u"Clock Jumps", u"时钟跳变次数"};
constexpr TextPair kSomeListed = {u"%1 (the first %2 listed)", u"%1（列出前 %2 次）"};
constexpr TextPair kClockJump = {u"Clock Jump", u"时钟跳变"};
// The row as the data table numbers it, from 1.
constexpr TextPair kJumpRows = {u"No %1: %2 -> %3", u"序号 %1：%2 -> %3"};

using Side = ExcursionTally::Side;
// A channel's piece of one line, from its figures and its heading; a null text leaves the
// channel out of the line.
using PieceOf = std::function<QString(const ChannelExcursions&, const ColumnHeading&)>;
// A figure of a limit that is set.
using FigureText = std::function<QString(const ExcursionFigures&)>;

QString rowTimeText(const Log& log, int row) {
    return log.rows().text(row, LogRow::kDate) + u"  "_s + log.rows().text(row, LogRow::kTime);
}

const std::optional<ExcursionFigures>& figuresOf(const ChannelExcursions& channel, Side side) {
    return side == Side::Above ? channel.above : channel.below;
}

// A piece without a unit, as the count lines of the statistics page have it.
QString countPiece(const QString& name, const QString& value) {
    return name + u": "_s + value + u"   "_s;
}

// The span, then its first and last row's times; the date once when both rows have the same.
QString longestText(const Log& log, const ExcursionFigures& figures, int lang) {
    QString text = TimeTexts::wideSpanText(figures.longestSeconds, lang);
    if (figures.longestFirstRow < 0)
        return text;
    const LogRows& rows = log.rows();
    const QString lastDate = rows.text(figures.longestLastRow, LogRow::kDate);
    const QString last = lastDate == rows.text(figures.longestFirstRow, LogRow::kDate)
                             ? rows.text(figures.longestLastRow, LogRow::kTime)
                             : rowTimeText(log, figures.longestLastRow);
    return text + u" ("_s + rowTimeText(log, figures.longestFirstRow) + u" - "_s + last + u')';
}

PageLine blockLine(const Log& log, const ExcursionResults& results, const QString& label, int lang,
                   const PieceOf& pieceOf) {
    QString pieces;
    for (const ChannelExcursions& channel : results.channels) {
        if (log.isShown(channel.channel))
            pieces += pieceOf(channel, log.columnHeading(channel.channel + 2, lang));
    }
    return PageLine{label, QString::fromUtf16(LogPages::kPageSeparator), pieces};
}

// The piece of a limit's figure, unit suffix appended to the channel's unit when one is
// given; the "OFF" of a limit that is not set, without a unit.
PieceOf limitPiece(Side side, int lang, const FigureText& figure,
                   const std::optional<QString>& unitSuffix = std::nullopt) {
    return [=](const ChannelExcursions& channel, const ColumnHeading& heading) {
        const std::optional<ExcursionFigures>& figures = figuresOf(channel, side);
        if (!figures)
            return countPiece(heading.name, text(Text::Off, lang));
        if (unitSuffix)
            return LogPages::valuePiece(heading.name, figure(*figures), heading.unit + *unitSuffix,
                                        lang);
        return countPiece(heading.name, figure(*figures));
    };
}

void addSideLines(std::vector<PageLine>& lines, const Log& log, const ExcursionResults& results,
                  Side side, int lang) {
    const bool above = side == Side::Above;
    const auto add = [&](const TextPair& label, const PieceOf& pieceOf) {
        lines.push_back(blockLine(log, results, label.get(lang), lang, pieceOf));
    };
    add(above ? kTimeAbove : kTimeBelow, limitPiece(side, lang, [lang](const ExcursionFigures& f) {
            return TimeTexts::wideSpanText(f.seconds, lang);
        }));
    add(above ? kCountAbove : kCountBelow,
        limitPiece(side, lang, [](const ExcursionFigures& f) { return QString::number(f.count); }));
    add(above ? kLongestAbove : kLongestBelow,
        limitPiece(side, lang,
                   [&log, lang](const ExcursionFigures& f) { return longestText(log, f, lang); }));
}

PageLine degreeMinutesLine(const Log& log, const ExcursionResults& results, Side side, int lang) {
    const TextPair& label = side == Side::Above ? kDegreeMinutesAbove : kDegreeMinutesBelow;
    return blockLine(log, results, label.get(lang), lang,
                     limitPiece(
                         side, lang,
                         [](const ExcursionFigures& f) {
                             return ExcursionLines::degreeMinutesText(f.degreeMinutes);
                         },
                         kMinuteUnit.get(lang)));
}

// What every verdict line ends with: nothing while the rows' clock runs straight.
QString trustText(const ExcursionResults& results, int lang) {
    return results.clockJumps.isEmpty() ? QString() : kNotReliable.get(lang);
}

void addClockJumpLines(std::vector<PageLine>& lines, const Log& log, const ClockJumps& jumps,
                       int lang) {
    if (jumps.isEmpty())
        return;
    const QString separator = QString::fromUtf16(LogPages::kPageSeparator);
    const QString count = QString::number(jumps.count());
    const bool allListed = size_t(jumps.count()) == jumps.listed().size();
    lines.push_back(
        {kClockJumps.get(lang), separator,
         allListed ? count : kSomeListed.get(lang).arg(count).arg(jumps.listed().size())});
    for (const ClockJump& jump : jumps.listed())
        lines.push_back(
            {kClockJump.get(lang), separator,
             kJumpRows.get(lang).arg(QString::number(jump.row + 1), rowTimeText(log, jump.row - 1),
                                     rowTimeText(log, jump.row))});
}

} // namespace

std::vector<PageLine> ExcursionLines::blockLines(const Log& log, const ExcursionResults& results,
                                                 int lang) {
    std::vector<PageLine> lines;
    addSideLines(lines, log, results, Side::Above, lang);
    addSideLines(lines, log, results, Side::Below, lang);
    lines.push_back(degreeMinutesLine(log, results, Side::Above, lang));
    lines.push_back(degreeMinutesLine(log, results, Side::Below, lang));
    lines.push_back(blockLine(
        log, results, kInvalidTime.get(lang), lang,
        [lang](const ChannelExcursions& channel, const ColumnHeading& heading) {
            return countPiece(heading.name, TimeTexts::wideSpanText(channel.invalidSeconds, lang));
        }));
    const QString kineticLabel =
        kKinetic.get(lang).arg(QString::number(results.activationEnergy, 'g', 10));
    // Temperature channels alone.
    lines.push_back(blockLine(
        log, results, kineticLabel, lang,
        [lang](const ChannelExcursions& channel, const ColumnHeading& heading) {
            if (channel.scale == ChannelTemperature::Scale::None)
                return QString();
            const QString value = channel.meanKineticTemperature
                                      ? kineticTemperatureText(*channel.meanKineticTemperature)
                                      : text(Text::NotAvailable, lang);
            return LogPages::valuePiece(heading.name, value, heading.unit, lang);
        }));
    addClockJumpLines(lines, log, results.clockJumps, lang);
    return lines;
}

std::vector<PageLine> ExcursionLines::ruleLines(const Log& log, const ExcursionResults& results,
                                                int lang) {
    std::vector<PageLine> lines;
    const QString separator = QString::fromUtf16(LogPages::kPageSeparator);
    for (const RuleOutcome& outcome : results.rules) {
        const ColumnHeading heading = log.columnHeading(outcome.channel + 2, lang);
        const bool fahrenheit = results.channels[size_t(outcome.channel)].scale ==
                                ChannelTemperature::Scale::Fahrenheit;
        const QString figures = kRuleFigures.get(lang).arg(
            verdictText(outcome.passed, lang),
            TimeTexts::wideSpanText(outcome.figures.seconds, lang),
            TimeTexts::wideSpanText(outcome.figures.longestSeconds, lang));
        lines.push_back({kRule.get(lang).arg(outcome.rule.text(fahrenheit)), separator,
                         heading.name + u": "_s + figures + trustText(results, lang)});
    }
    if (!lines.empty())
        lines.push_back({kVerdict.get(lang), separator,
                         verdictText(results.allRulesPassed(), lang) + trustText(results, lang)});
    return lines;
}

QString ExcursionLines::kineticTemperatureText(double value) {
    return QString::number(value, 'f', 2);
}

QString ExcursionLines::degreeMinutesText(double value) {
    return QString::number(value, 'f', 1);
}

QString ExcursionLines::verdictText(bool passed, int lang) {
    return (passed ? kPass : kFail).get(lang);
}
