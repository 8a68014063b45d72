#include "logdata/analysis/AlarmRule.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct DelayUnit {
    QChar letter;
    int64_t seconds;
};
constexpr std::array<DelayUnit, 4> kDelayUnits = {
    {{u's', 1}, {u'm', 60}, {u'h', 3600}, {u'd', 86400}}};
// Ten years: far beyond any log, and far from overflowing a sum of seconds.
constexpr int64_t kLongestDelay = int64_t(3650) * 86400;

std::optional<int64_t> delayOf(QStringView text) {
    if (text.size() < 2)
        return std::nullopt;
    const QStringView digits = text.first(text.size() - 1);
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong count = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    for (const DelayUnit& unit : kDelayUnits) {
        if (text.back() == unit.letter && count <= kLongestDelay / unit.seconds)
            return count * unit.seconds;
    }
    return std::nullopt;
}

QString delayText(int64_t seconds) {
    for (auto unit = kDelayUnits.rbegin(); seconds > 0 && unit != kDelayUnits.rend(); ++unit) {
        if (seconds % unit->seconds == 0)
            return QString::number(seconds / unit->seconds) + unit->letter;
    }
    return QString::number(seconds) + u's';
}

AlarmRule whoRule(ExcursionTally::Side side, QStringView celsius, QStringView fahrenheit,
                  AlarmRule::Kind kind, int64_t hours) {
    AlarmRule rule;
    rule.side = side;
    rule.limit = DecimalValue::parse(celsius);
    rule.fahrenheitLimit = DecimalValue::parse(fahrenheit);
    rule.kind = kind;
    rule.delaySeconds = hours * 3600;
    return rule;
}

} // namespace

std::optional<AlarmRule> AlarmRule::parse(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() != 4)
        return std::nullopt;
    AlarmRule rule;
    if (parts[0] == u"above")
        rule.side = ExcursionTally::Side::Above;
    else if (parts[0] == u"below")
        rule.side = ExcursionTally::Side::Below;
    else
        return std::nullopt;
    // isNumber lets the empty text, a lone sign and a lone point pass: a limit needs a digit.
    if (!DecimalValue::isNumber(parts[1]) ||
        std::none_of(parts[1].begin(), parts[1].end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const std::optional<DecimalValue> limit = DecimalValue::parseExact(parts[1]);
    if (!limit)
        return std::nullopt;
    rule.limit = *limit;
    if (parts[2] == u"single")
        rule.kind = Kind::Single;
    else if (parts[2] == u"cumulative")
        rule.kind = Kind::Cumulative;
    else
        return std::nullopt;
    const std::optional<int64_t> delay = delayOf(parts[3]);
    if (!delay)
        return std::nullopt;
    rule.delaySeconds = *delay;
    return rule;
}

std::optional<std::vector<AlarmRule>> AlarmRule::namedSet(QStringView name) {
    if (name != u"who-fridge")
        return std::nullopt;
    using Side = ExcursionTally::Side;
    return std::vector<AlarmRule>{
        whoRule(Side::Above, u"45", u"113", Kind::Single, 1),
        whoRule(Side::Above, u"30", u"86", Kind::Cumulative, 10),
        whoRule(Side::Above, u"10", u"50", Kind::Cumulative, 20),
        whoRule(Side::Below, u"-0.5", u"31.1", Kind::Single, 1),
    };
}

QString AlarmRule::text(bool fahrenheit) const {
    return (side == ExcursionTally::Side::Above ? u"above:"_s : u"below:"_s) +
           limitFor(fahrenheit).toString() +
           (kind == Kind::Single ? u":single:"_s : u":cumulative:"_s) + delayText(delaySeconds);
}

bool AlarmRule::passes(int64_t longestSeconds, int64_t totalSeconds) const {
    return (kind == Kind::Single ? longestSeconds : totalSeconds) <= delaySeconds;
}
