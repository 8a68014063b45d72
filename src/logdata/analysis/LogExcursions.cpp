#include "logdata/analysis/LogExcursions.h"

#include "logdata/record/Log.h"

#include <algorithm>

namespace {

// What one channel counts during the pass.
struct ChannelPass {
    const LogChannel* samples = nullptr;
    ChannelTemperature::Scale scale = ChannelTemperature::Scale::None;
    std::optional<ExcursionTally> above;
    std::optional<ExcursionTally> below;
    std::vector<ExcursionTally> rules;
    std::optional<MeanKineticTemperature> kinetic;
    int invalidCount = 0;
    int64_t invalidSeconds = 0;

    // The row holds for seconds until the next row; for the mean kinetic temperature the
    // sample weighs kineticSeconds.
    void addRow(int row, int64_t seconds, int64_t kineticSeconds) {
        const LogSample sample = samples->sample(row);
        if (!sample.valid) {
            ++invalidCount;
            invalidSeconds += seconds;
            forEachTally([seconds](ExcursionTally& tally) { tally.addInvalid(seconds); });
            return;
        }
        const double number = sample.value.toDouble();
        forEachTally(
            [&](ExcursionTally& tally) { tally.addSample(sample.value, number, seconds, row); });
        if (kinetic && kineticSeconds > 0)
            kinetic->add(ChannelTemperature::toKelvin(number, scale), double(kineticSeconds));
    }

    template <typename F> void forEachTally(F f) {
        if (above)
            f(*above);
        if (below)
            f(*below);
        for (ExcursionTally& rule : rules)
            f(rule);
    }
};

std::optional<ExcursionTally> limitTally(ExcursionTally::Side side, const LogSample& limit) {
    if (!limit.valid)
        return std::nullopt;
    return ExcursionTally(side, limit.value);
}

std::optional<ExcursionFigures> finished(const std::optional<ExcursionTally>& tally) {
    if (!tally)
        return std::nullopt;
    return tally->finished();
}

// What each channel counts: its limits that are set, and for a temperature channel the mean
// kinetic temperature and the rules, with a rule's limit in the channel's scale.
std::vector<ChannelPass> passesOf(const Log& log, const LogExcursions::Options& options) {
    std::vector<ChannelPass> passes(size_t(std::clamp(log.channelCount(), 0, Log::kMaxChannels)));
    for (size_t k = 0; k < passes.size(); ++k) {
        ChannelPass& pass = passes[k];
        pass.samples = &log.channel(int(k));
        pass.scale = ChannelTemperature::scaleOf(log, int(k));
        pass.above = limitTally(ExcursionTally::Side::Above, log.highLimit(int(k)));
        pass.below = limitTally(ExcursionTally::Side::Below, log.lowLimit(int(k)));
        if (pass.scale == ChannelTemperature::Scale::None)
            continue;
        pass.kinetic.emplace(options.activationEnergy);
        const bool fahrenheit = pass.scale == ChannelTemperature::Scale::Fahrenheit;
        for (const AlarmRule& rule : options.rules)
            pass.rules.emplace_back(rule.side, rule.limitFor(fahrenheit));
    }
    return passes;
}

ChannelExcursions excursionsOf(const ChannelPass& pass, int k) {
    ChannelExcursions channel;
    channel.channel = k;
    channel.scale = pass.scale;
    channel.above = finished(pass.above);
    channel.below = finished(pass.below);
    channel.invalidCount = pass.invalidCount;
    channel.invalidSeconds = pass.invalidSeconds;
    if (pass.kinetic) {
        if (const std::optional<double> kelvin = pass.kinetic->kelvin())
            channel.meanKineticTemperature = ChannelTemperature::fromKelvin(*kelvin, pass.scale);
    }
    return channel;
}

RuleOutcome outcomeOf(const AlarmRule& rule, const ExcursionTally& tally, int k) {
    RuleOutcome outcome{rule, k, tally.finished(), true};
    outcome.passed = rule.passes(outcome.figures.longestSeconds, outcome.figures.seconds);
    return outcome;
}

// The last sample of the range stands for the time until the reading the logger would take
// next: the log interval. A lone reading stands for itself alone, whatever time it weighs.
int64_t lastSampleWeight(const LogTimeArray& times) {
    return std::max<int64_t>(1, times.interval());
}

} // namespace

bool ExcursionResults::allRulesPassed() const {
    return std::all_of(rules.begin(), rules.end(),
                       [](const RuleOutcome& outcome) { return outcome.passed; });
}

LogExcursions::LogExcursions(const Log& log, const Options& options) {
    results_.activationEnergy = options.activationEnergy;
    std::vector<ChannelPass> passes = passesOf(log, options);
    results_.hasTemperatureChannel =
        std::any_of(passes.begin(), passes.end(), [](const ChannelPass& pass) {
            return pass.scale != ChannelTemperature::Scale::None;
        });
    if (log.rowCount() > 0) {
        // A range read from a file may lie outside the rows: the pages take the nearest row.
        const int last = log.rowCount() - 1;
        results_.firstRow = std::clamp(log.rangeStart(), 0, last);
        results_.lastRow = std::clamp(log.effectiveRangeEnd(), results_.firstRow, last);
    }
    const LogTimeArray& times = log.times();
    results_.clockJumps = ClockJumps(times, results_.firstRow, results_.lastRow);
    const int64_t lastSampleSeconds = lastSampleWeight(times);
    for (int row = results_.firstRow; row <= results_.lastRow; ++row) {
        const bool last = row == results_.lastRow;
        const int64_t seconds = last ? 0 : std::max<int64_t>(0, times.at(row + 1) - times.at(row));
        results_.seconds += seconds;
        for (ChannelPass& pass : passes)
            pass.addRow(row, seconds, last ? lastSampleSeconds : seconds);
    }
    for (size_t k = 0; k < passes.size(); ++k) {
        results_.channels.push_back(excursionsOf(passes[k], int(k)));
        for (size_t r = 0; r < passes[k].rules.size(); ++r)
            results_.rules.push_back(outcomeOf(options.rules[r], passes[k].rules[r], int(k)));
    }
}
