#include "logdata/analysis/AlarmRule.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ParseCase {
    QString text;
    ExcursionTally::Side side;
    QString limit;
    AlarmRule::Kind kind;
    int64_t delaySeconds;
    QString written; // as text() writes it back
};

TEST(AlarmRule, ReadsSideLimitKindAndDelay) {
    using Side = ExcursionTally::Side;
    using Kind = AlarmRule::Kind;
    const std::vector<ParseCase> cases = {
        {u"above:30:cumulative:10h"_s, Side::Above, u"30"_s, Kind::Cumulative, 36000,
         u"above:30:cumulative:10h"_s},
        {u"below:-0.5:single:1h"_s, Side::Below, u"-0.5"_s, Kind::Single, 3600,
         u"below:-0.5:single:1h"_s},
        {u"above:+8.25:single:90m"_s, Side::Above, u"8.25"_s, Kind::Single, 5400,
         u"above:8.25:single:90m"_s},
        {u"above:30:single:120m"_s, Side::Above, u"30"_s, Kind::Single, 7200,
         u"above:30:single:2h"_s},
        {u"below:2:cumulative:2d"_s, Side::Below, u"2"_s, Kind::Cumulative, 172800,
         u"below:2:cumulative:2d"_s},
        {u"above:30:single:45s"_s, Side::Above, u"30"_s, Kind::Single, 45,
         u"above:30:single:45s"_s},
        {u"above:30:single:0s"_s, Side::Above, u"30"_s, Kind::Single, 0, u"above:30:single:0s"_s},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<AlarmRule> rule = AlarmRule::parse(c.text);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->side, c.side);
        EXPECT_EQ(rule->limit, DecimalValue::parse(c.limit));
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->delaySeconds, c.delaySeconds);
        EXPECT_EQ(rule->text(), c.written);
        EXPECT_EQ(AlarmRule::parse(rule->text())->delaySeconds, c.delaySeconds);
    }
}

TEST(AlarmRule, TextsOutOfTheFormAreNoRule) {
    for (const QString& text : {
             u""_s,
             u"above:30:cumulative"_s,
             u"above:30:cumulative:10h:x"_s,
             u"over:30:single:1h"_s,
             u"Above:30:single:1h"_s,
             u"above::single:1h"_s,
             u"above:-:single:1h"_s,
             u"above:.:single:1h"_s,
             u"above:3e1:single:1h"_s,
             u"above:30C:single:1h"_s,
             u"above:30:once:1h"_s,
             u"above:30:single:1"_s,
             u"above:30:single:h"_s,
             u"above:30:single:1w"_s,
             u"above:30:single:-1h"_s,
             u"above:30:single:1.5h"_s,
             u"above:30:single:1H"_s,
             u"above:30:single:99999999999999999999d"_s,
             u"above:30:single:3651d"_s,
             u"above:99999999999999999999999999999999:single:1h"_s,
         }) {
        EXPECT_FALSE(AlarmRule::parse(text)) << text.toStdString();
    }
}

TEST(AlarmRule, SingleRulesWeighTheLongestExcursionCumulativeOnesAll) {
    const AlarmRule single = *AlarmRule::parse(u"above:30:single:1h"_s);
    const AlarmRule cumulative = *AlarmRule::parse(u"above:30:cumulative:1h"_s);
    EXPECT_TRUE(single.passes(3600, 7200));
    EXPECT_FALSE(single.passes(3601, 3601));
    EXPECT_TRUE(cumulative.passes(1800, 3600));
    EXPECT_FALSE(cumulative.passes(1800, 3601));
}

TEST(AlarmRule, TheRefrigeratorProfileHasItsFourRulesInBothScales) {
    const std::optional<std::vector<AlarmRule>> profile = AlarmRule::namedSet(u"who-fridge");
    ASSERT_TRUE(profile);
    QStringList celsius, fahrenheit;
    for (const AlarmRule& rule : *profile) {
        celsius << rule.text(false);
        fahrenheit << rule.text(true);
    }
    EXPECT_EQ(celsius, (QStringList{u"above:45:single:1h"_s, u"above:30:cumulative:10h"_s,
                                    u"above:10:cumulative:20h"_s, u"below:-0.5:single:1h"_s}));
    EXPECT_EQ(fahrenheit, (QStringList{u"above:113:single:1h"_s, u"above:86:cumulative:10h"_s,
                                       u"above:50:cumulative:20h"_s, u"below:31.1:single:1h"_s}));
    EXPECT_FALSE(AlarmRule::namedSet(u"who"_s));
    EXPECT_FALSE(AlarmRule::namedSet(u"WHO-FRIDGE"_s));
}

} // namespace
