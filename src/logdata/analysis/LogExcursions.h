#pragma once

#include "logdata/analysis/AlarmRule.h"
#include "logdata/analysis/ChannelTemperature.h"
#include "logdata/analysis/ClockJumps.h"
#include "logdata/analysis/ExcursionTally.h"
#include "logdata/analysis/MeanKineticTemperature.h"

#include <cstdint>
#include <optional>
#include <vector>

class Log;

// The excursion figures of one channel over the statistics range.
struct ChannelExcursions {
    int channel = 0;
    ChannelTemperature::Scale scale = ChannelTemperature::Scale::None;
    // None where the log's limit is off.
    std::optional<ExcursionFigures> above;
    std::optional<ExcursionFigures> below;
    // The rows without a valid sample and their time, counted apart from every limit.
    int invalidCount = 0;
    int64_t invalidSeconds = 0;
    // Temperature channels only, in the channel's unit; none without any time of valid samples.
    std::optional<double> meanKineticTemperature;
};

// An alarm rule checked on one temperature channel.
struct RuleOutcome {
    AlarmRule rule;
    int channel = 0;
    ExcursionFigures figures; // the excursions beyond the rule's limit
    bool passed = true;
};

struct ExcursionResults {
    // The rows of the statistics range; lastRow < firstRow for a log without rows.
    int firstRow = 0;
    int lastRow = -1;
    int64_t seconds = 0; // from the first row's time to the last's, as the rows count it
    double activationEnergy = MeanKineticTemperature::kDefaultActivationEnergy; // kJ/mol
    std::vector<ChannelExcursions> channels; // every channel of the log, in order
    std::vector<RuleOutcome> rules;          // each rule on each temperature channel
    bool hasTemperatureChannel = false;
    // Where the rows' times jump: the figures and verdicts are then not to be trusted.
    ClockJumps clockJumps;

    bool isEmpty() const { return lastRow < firstRow; }
    bool allRulesPassed() const;
};

// Excursions beyond the alarm limits, the mean kinetic temperature and alarm rules over a log's
// statistics range, in one pass over its rows. Each row holds until the next row's time (gaps
// in the log count as the time they span); the last row of the range holds for none. A row
// whose next row's time lies before its own holds for none either. In the mean kinetic
// temperature each sample weighs the time it holds, and the last one of the range the log
// interval, the time it stands for: with equal spacing every sample weighs the same.
class LogExcursions {
public:
    struct Options {
        double activationEnergy = MeanKineticTemperature::kDefaultActivationEnergy; // kJ/mol
        std::vector<AlarmRule> rules;
    };

    explicit LogExcursions(const Log& log) : LogExcursions(log, Options()) {}
    LogExcursions(const Log& log, const Options& options);

    const ExcursionResults& results() const { return results_; }

private:
    ExcursionResults results_;
};
