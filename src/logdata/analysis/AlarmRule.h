#pragma once

#include "logdata/analysis/ExcursionTally.h"
#include "logdata/values/DecimalValue.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

// An alarm rule of a temperature monitor, checked against a log afterwards: a limit, a side,
// and a delay the excursions beyond the limit may last. A single-event rule fails when one
// excursion lasts longer than the delay, a cumulative rule when all of them together do. The
// excursions are those ExcursionTally counts: a missing reading inside one never splits it.
//
// Written as SIDE:LIMIT:KIND:DELAY, for example "above:30:cumulative:10h" or
// "below:-0.5:single:1h": SIDE is above (at or above the limit) or below (at or below it),
// LIMIT a decimal number in the unit of the log's temperature channel, KIND single or
// cumulative, DELAY a whole number followed by s, m, h or d.
struct AlarmRule {
    enum class Kind { Single, Cumulative };

    ExcursionTally::Side side = ExcursionTally::Side::Above;
    // In the channel's unit; for a rule of a named set the limit in degrees Celsius, with its
    // Fahrenheit equivalent beside it for a log in Fahrenheit.
    DecimalValue limit;
    std::optional<DecimalValue> fahrenheitLimit;
    Kind kind = Kind::Single;
    int64_t delaySeconds = 0;

    // None for a text that does not follow the form.
    static std::optional<AlarmRule> parse(QStringView text);
    // The rules of a named set ("who-fridge": the alarm profile of refrigerator temperature
    // monitors, >= 45 C single 1 h, >= 30 C cumulative 10 h, >= 10 C cumulative 20 h,
    // <= -0.5 C single 1 h); none for a name that is no set.
    static std::optional<std::vector<AlarmRule>> namedSet(QStringView name);

    // The rule in the form it is written in, the limit as the channel sees it.
    QString text(bool fahrenheit = false) const;
    const DecimalValue& limitFor(bool fahrenheit) const {
        return fahrenheit && fahrenheitLimit ? *fahrenheitLimit : limit;
    }
    // Whether excursions of these lengths pass the rule.
    bool passes(int64_t longestSeconds, int64_t totalSeconds) const;
};
