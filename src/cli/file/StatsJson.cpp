/*
 * Turns a log and its computed excursion results into one JSON document. The figures that the text
 * output also shows are taken from the same formatted texts and parsed back, so both outputs carry
 * the same rounding. A figure that does not exist becomes null instead of zero or an empty string.
 * The statistics must have been computed beforehand, since nothing is calculated here.
 */
#include "cli/file/StatsJson.h"

#include "logdata/analysis/ExcursionLines.h"
#include "logdata/analysis/LogExcursions.h"
#include "logdata/record/Log.h"
#include "logdata/values/IsoTimeText.h"
#include "logdata/values/TextTables.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A figure as the text lines show it, read back as a number: the JSON holds what the lines say.
QJsonValue shownNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonValue rowTime(const Log& log, int row) {
    // A negative row stands for no row, and must not reach the index below.
    if (row < 0)
        return QJsonValue::Null;
    const QString text = IsoTimeText::of(log.times().at(row));
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// No figures at all, as for a limit that is OFF, give null for the whole object. A limit that was
// never passed can still give an object, with null for the longest run's times when its rows are
// negative. The qint64 casts keep the choice of QJsonValue constructor unambiguous.
QJsonValue limitFigures(const Log& log, const std::optional<ExcursionFigures>& figures) {
    if (!figures)
        return QJsonValue::Null;
    return QJsonObject{
        {"limit", shownNumber(figures->limit.toString())},
        {"time_seconds", qint64(figures->seconds)},
        {"count", figures->count},
        {"longest_seconds", qint64(figures->longestSeconds)},
        {"longest_first", rowTime(log, figures->longestFirstRow)},
        {"longest_last", rowTime(log, figures->longestLastRow)},
        {"degree_minutes", shownNumber(ExcursionLines::degreeMinutesText(figures->degreeMinutes))},
    };
}

QJsonObject channelObject(const Log& log, const ChannelExcursions& channel, int lang) {
    // Three numberings meet here: channel 0 in the code is channel 1 in the JSON and column
    // heading 2, so the offsets are +1 and +2.
    const int k = channel.channel;
    const LogChannel& samples = log.channel(k);
    // Without a valid sample the mean, maximum, minimum and deviation are all null, whatever their
    // texts say.
    const bool hasValues = samples.validCount() > 0;
    const auto statistic = [hasValues](const QString& text) {
        return hasValues ? shownNumber(text) : QJsonValue(QJsonValue::Null);
    };
    // Stays null when no mean kinetic temperature was computed for the channel.
    QJsonValue kinetic = QJsonValue::Null;
    if (channel.meanKineticTemperature)
        kinetic =
            shownNumber(ExcursionLines::kineticTemperatureText(*channel.meanKineticTemperature));
    return QJsonObject{
        {"channel", k + 1},
        {"name", log.columnHeading(k + 2, lang).name},
        {"unit", log.columnHeading(k + 2, lang).unit},
        {"temperature", channel.scale != ChannelTemperature::Scale::None},
        {"shown", log.isShown(k)},
        {"valid_count", samples.validCount()},
        {"invalid_count", samples.invalidCount()},
        {"invalid_seconds", qint64(channel.invalidSeconds)},
        {"mean", statistic(log.meanText(k))},
        {"maximum", statistic(log.maximumText(k))},
        {"minimum", statistic(log.minimumText(k))},
        {"std_dev", statistic(log.deviationText(k))},
        {"mkt", kinetic},
        {"above", limitFigures(log, channel.above)},
        {"below", limitFigures(log, channel.below)},
    };
}

// An outcome pairs one rule with one channel, so the same rule can appear several times in the
// array, told apart by its channel number.
QJsonObject ruleObject(const Log& log, const ExcursionResults& results, const RuleOutcome& outcome,
                       int lang) {
    // Relies on results.channels being ordered by channel number, as the outcome's channel is used
    // directly as the index. That channel's scale decides how the rule is written out.
    const bool fahrenheit =
        results.channels[size_t(outcome.channel)].scale == ChannelTemperature::Scale::Fahrenheit;
    return QJsonObject{
        {"rule", outcome.rule.text(fahrenheit)},
        {"channel", outcome.channel + 1},
        {"channel_name", log.columnHeading(outcome.channel + 2, lang).name},
        {"limit", shownNumber(outcome.figures.limit.toString())},
        {"time_seconds", qint64(outcome.figures.seconds)},
        {"count", outcome.figures.count},
        {"longest_seconds", qint64(outcome.figures.longestSeconds)},
        {"pass", outcome.passed},
    };
}

// Like rowTime, but for a time already at hand: a clock jump carries its two times itself.
QJsonValue isoTime(int64_t seconds) {
    const QString text = IsoTimeText::of(seconds);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Only the listed jumps are written, which the help limits to the first 10; the total goes into
// clock_jump_count. With 25 jumps the array has 10 entries and the count says 25.
QJsonArray clockJumpArray(const ClockJumps& jumps) {
    QJsonArray array;
    for (const ClockJump& jump : jumps.listed())
        array.append(QJsonObject{
            {"row", jump.row},
            {"before", isoTime(jump.before)},
            {"after", isoTime(jump.after)},
        });
    return array;
}

} // namespace

QJsonDocument StatsJson::document(const QString& path, const Log& log,
                                  const ExcursionResults& results, int lang) {
    QJsonArray channels;
    for (const ChannelExcursions& channel : results.channels)
        channels.append(channelObject(log, channel, lang));
    QJsonArray rules;
    for (const RuleOutcome& outcome : results.rules)
        rules.append(ruleObject(log, results, outcome, lang));
    // For an empty range the row numbers mean nothing, so the rows and their times become null
    // instead of being looked up in the log.
    const bool empty = results.isEmpty();
    // QJsonObject keeps its keys sorted, so the order written here is not the order of the output.
    // The verdicts are null without rule outcomes, which keeps "nothing checked" apart from a
    // pass. When the rules pass but the clock jumps, pass is true and verdict_reliable false, and
    // StatsCommand still exits with ExitInvalidInput.
    return QJsonDocument(QJsonObject{
        {"file", path},
        {"first_row", empty ? QJsonValue(QJsonValue::Null) : QJsonValue(results.firstRow)},
        {"last_row", empty ? QJsonValue(QJsonValue::Null) : QJsonValue(results.lastRow)},
        {"start", empty ? QJsonValue(QJsonValue::Null) : rowTime(log, results.firstRow)},
        {"stop", empty ? QJsonValue(QJsonValue::Null) : rowTime(log, results.lastRow)},
        {"duration_seconds", qint64(results.seconds)},
        {"activation_energy_kj_per_mol", results.activationEnergy},
        {"channels", channels},
        {"rules", rules},
        {"pass",
         rules.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(results.allRulesPassed())},
        {"verdict_reliable",
         rules.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(results.clockJumps.isEmpty())},
        {"clock_jump_count", results.clockJumps.count()},
        {"clock_jumps", clockJumpArray(results.clockJumps)},
    });
}
