#include "logdata/values/IsoTimeText.h"

#include "../ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct InstantCase {
    const char* zone;
    int64_t seconds;
    QString text;
};

TEST(IsoTimeText, GivesTheLocalTimeWithTheOffsetOfThatMoment) {
    const std::vector<InstantCase> cases = {
        {"UTC0", 0, u"1970-01-01T00:00:00+00:00"_s},
        {"UTC0", 1709625600, u"2024-03-05T08:00:00+00:00"_s},
        // Central Europe in winter and in summer.
        {ScopedTimeZone::kCentralEurope, 1709625600, u"2024-03-05T09:00:00+01:00"_s},
        {ScopedTimeZone::kCentralEurope, 1720166400, u"2024-07-05T10:00:00+02:00"_s},
        // The last second of summer time and the first of winter time: 03:00 CEST becomes
        // 02:00 CET on 2026-10-25 at 01:00 UTC.
        {ScopedTimeZone::kCentralEurope, 1792890000 - 1, u"2026-10-25T02:59:59+02:00"_s},
        {ScopedTimeZone::kCentralEurope, 1792890000, u"2026-10-25T02:00:00+01:00"_s},
        // West of Greenwich, and an offset of half an hour.
        {"EST5EDT,M3.2.0,M11.1.0", 1709625600, u"2024-03-05T03:00:00-05:00"_s},
        {"IST-5:30", 1709625600, u"2024-03-05T13:30:00+05:30"_s},
        {"NST3:30", 1709625600, u"2024-03-05T04:30:00-03:30"_s},
        // Before 1970.
        {"UTC0", -86400, u"1969-12-31T00:00:00+00:00"_s},
        // Beyond the four digits of an ISO 8601 year there is no text.
        {"UTC0", 253402300800, QString()},
    };
    for (const InstantCase& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(IsoTimeText::of(c.seconds), c.text) << c.zone << " " << c.seconds;
    }
}

struct FieldsCase {
    int fields[6];
    QString text;
};

TEST(IsoTimeText, CalendarFieldsAreReadInThisZoneAndNeverMovedElsewhere) {
    ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
    const std::vector<FieldsCase> cases = {
        {{2024, 3, 5, 8, 0, 5}, u"2024-03-05T08:00:05+01:00"_s},
        {{2024, 7, 5, 8, 0, 5}, u"2024-07-05T08:00:05+02:00"_s},
        {{2024, 2, 29, 23, 59, 59}, u"2024-02-29T23:59:59+01:00"_s},
        // A clock that holds no date and time of day (a logger that was never set, a damaged
        // status) has no text, where mktime would make another day of it.
        {{2023, 2, 29, 0, 0, 0}, QString()},
        {{2024, 13, 1, 0, 0, 0}, QString()},
        {{2024, 0, 1, 0, 0, 0}, QString()},
        {{2024, 1, 0, 0, 0, 0}, QString()},
        {{2024, 1, 1, 24, 0, 0}, QString()},
        {{2024, 1, 1, 0, 60, 0}, QString()},
        {{2024, 1, 1, 0, 0, 60}, QString()},
    };
    for (const FieldsCase& c : cases) {
        const int* f = c.fields;
        EXPECT_EQ(IsoTimeText::ofLocalFields(f[0], f[1], f[2], f[3], f[4], f[5]), c.text)
            << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":" << f[4] << ":" << f[5];
    }
}

} // namespace
