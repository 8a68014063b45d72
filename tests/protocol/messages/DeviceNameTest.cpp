/*
 * Checks the fixed-size device name and the grouping of the five phone numbers into segments. The
 * name tests go through text, kept text and raw bytes, so both the cut and the zero filling are
 * covered.
 */
#include "protocol/messages/DeviceName.h"

#include "protocol/messages/PhoneNumber.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TEST(DeviceName, TextIsCutTo32UnitsWithoutSplittingASurrogatePair) {
    struct Case {
        QString text;
        QString kept;
    };
    const QString thirtyTwo = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"_s;
    const QString thirtyOne = thirtyTwo.left(31);
    const std::vector<Case> cases = {
        {u"Cold room 3"_s, u"Cold room 3"_s},
        {thirtyTwo, thirtyTwo},
        {thirtyTwo + u"6789"_s, thirtyTwo},
        {thirtyOne + u"😀"_s, thirtyOne}, // the pair would take units 32 and 33
        {u"😀"_s + thirtyOne, u"😀"_s + thirtyOne.left(30)},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        const DeviceName name = DeviceName::fromText(c.text);
        EXPECT_EQ(name.text(), c.kept) << c.text.toStdString();
        // Each UTF-16 unit takes two bytes: the 11 units of "Cold room 3" fill bytes 0 to 21, and
        // everything from byte 22 on must be zero.
        const qsizetype used = 2 * c.kept.size();
        for (size_t i = size_t(used); i < DeviceName::kBytes; ++i)
            ASSERT_EQ(name.bytes()[i], 0) << c.text.toStdString() << " byte " << i;
    }
}

// Numbers count from 1, two to a segment, and the fifth stands alone in the last one.
TEST(PhoneNumber, SegmentOfEachNumber) {
    EXPECT_EQ(PhoneNumber::segmentOf(1), PhoneSegment::Numbers1And2);
    EXPECT_EQ(PhoneNumber::segmentOf(2), PhoneSegment::Numbers1And2);
    EXPECT_EQ(PhoneNumber::segmentOf(3), PhoneSegment::Numbers3And4);
    EXPECT_EQ(PhoneNumber::segmentOf(4), PhoneSegment::Numbers3And4);
    EXPECT_EQ(PhoneNumber::segmentOf(5), PhoneSegment::Number5);
    EXPECT_EQ(PhoneNumber::firstNumberOf(PhoneSegment::Numbers3And4), 3);
    EXPECT_EQ(PhoneNumber::numbersIn(PhoneSegment::Number5), 1);
}

} // namespace
