#pragma once

#include "logdata/pages/LogPages.h"

#include <vector>

class Log;
struct ExcursionResults;

// The text lines of the excursion figures, the mean kinetic temperature and the alarm rules of
// a log, in the statistics page's form (label, separator, one piece per shown channel): the
// block the statistics page shows under its lines, and what tavrix-cli stats prints.
class ExcursionLines {
public:
    // Time above the high limit and below the low limit, the excursion counts, the longest
    // excursions with their first and last row, the degree-minutes, the time of invalid
    // samples, and the mean kinetic temperature of the temperature channels; then, where the
    // rows' clock jumps, how often and at which rows.
    static std::vector<PageLine> blockLines(const Log& log, const ExcursionResults& results,
                                            int lang);
    // One line per rule and temperature channel with its verdict, then the verdict of them
    // all; nothing without rules. Each verdict says it is not reliable when the clock jumps.
    static std::vector<PageLine> ruleLines(const Log& log, const ExcursionResults& results,
                                           int lang);

    // The figures as the lines show them.
    static QString kineticTemperatureText(double value); // two decimals: "26.83"
    static QString degreeMinutesText(double value);      // one decimal: "152.5"
    // "pass" or "fail".
    static QString verdictText(bool passed, int lang);
};
