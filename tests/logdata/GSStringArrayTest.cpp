#include "logdata/GSStringArray.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

GSStringArray withTexts(int n) {
    GSStringArray array;
    for (int i = 0; i < n; ++i)
        array.add(QString::number(i));
    return array;
}

TEST(GSStringArray, RoomStartsAtTwoAndGrowsInStepsOfTwo) {
    struct Case {
        int adds;
        int room;
    };
    const std::vector<Case> cases = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 6}, {7, 8}};
    for (const Case& c : cases) {
        const GSStringArray array = withTexts(c.adds);
        EXPECT_EQ(array.count(), c.adds) << c.adds << " adds";
        EXPECT_EQ(array.room(), c.room) << c.adds << " adds";
    }
}

TEST(GSStringArray, KeepsTextsInOrderAcrossGrowth) {
    const GSStringArray array = withTexts(9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array.get(i), QString::number(i));
}

TEST(GSStringArray, ClearEmptiesButKeepsTheRoom) {
    GSStringArray array = withTexts(5);
    array.clear();
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.room(), 6);
    EXPECT_TRUE(array.get(0).isNull());

    for (int i = 0; i < 6; ++i)
        array.add(u"again"_s);
    EXPECT_EQ(array.room(), 6);
    EXPECT_EQ(array.get(5), u"again"_s);
}

TEST(GSStringArray, GetOutsideTheTextsGivesNoText) {
    const GSStringArray pair(u"English"_s, u"中文"_s);
    for (int i : {-1, 2, 3, 1000})
        EXPECT_TRUE(pair.get(i).isNull()) << i;
    EXPECT_EQ(pair.get(0), u"English"_s);
    EXPECT_EQ(pair.get(1), u"中文"_s);
}

TEST(GSStringArray, AnEmptyTextIsATextNotAMissingOne) {
    GSStringArray array;
    array.add(QString());
    array.add(u""_s);
    ASSERT_EQ(array.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(array.get(i).isNull()) << i;
        EXPECT_TRUE(array.get(i).isEmpty()) << i;
    }
}

TEST(GSStringArray, AddAllAppendsBehindThePresentTexts) {
    GSStringArray array = withTexts(1);
    array.addAll(GSStringArray(u"a"_s, u"b"_s));
    ASSERT_EQ(array.count(), 3);
    EXPECT_EQ(array.get(0), u"0"_s);
    EXPECT_EQ(array.get(1), u"a"_s);
    EXPECT_EQ(array.get(2), u"b"_s);
}

TEST(GSStringArray, AddAllOfItselfDoublesOnceWhileGrowing) {
    GSStringArray array = withTexts(2); // full: the first copied text makes it grow
    array.addAll(array);
    ASSERT_EQ(array.count(), 4);
    EXPECT_EQ(array.get(2), u"0"_s);
    EXPECT_EQ(array.get(3), u"1"_s);
}

TEST(GSStringArray, CopiesAreIndependent) {
    GSStringArray original(u"x"_s, u"y"_s);
    GSStringArray copy = original;
    copy.add(u"z"_s);
    original.clear();
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.get(0), u"x"_s);
    EXPECT_FALSE(copy == original);
    EXPECT_TRUE(GSStringArray(u"x"_s, u"y"_s) == GSStringArray(u"x"_s, u"y"_s));
}

} // namespace
