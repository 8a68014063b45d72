/*
 * Checks an ordered, growing list of texts through its count, its room and its lookups by index.
 * Most tests fill a list through a shared helper whose text at index i is the number i, so a lost
 * or moved text shows up as a wrong number. A null QString from a lookup means that the index
 * holds no text, while a stored text comes back non-null even if it is empty.
 */
#include "logdata/values/TextPairList.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TextPairList withTexts(int n) {
    TextPairList array;
    for (int i = 0; i < n; ++i)
        array.add(QString::number(i));
    return array;
}

TEST(TextPairList, RoomStartsAtTwoAndGrowsInStepsOfTwo) {
    struct Case {
        int adds;
        int room;
    };
    // The room changes only when a text no longer fits: the third add finds both places taken and
    // makes the room 4, the fifth makes it 6.
    const std::vector<Case> cases = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 6}, {7, 8}};
    for (const Case& c : cases) {
        const TextPairList array = withTexts(c.adds);
        EXPECT_EQ(array.count(), c.adds) << c.adds << " adds";
        EXPECT_EQ(array.room(), c.room) << c.adds << " adds";
    }
}

TEST(TextPairList, KeepsTextsInOrderAcrossGrowth) {
    const TextPairList array = withTexts(9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array.get(i), QString::number(i));
}

TEST(TextPairList, ClearEmptiesButKeepsTheRoom) {
    TextPairList array = withTexts(5);
    array.clear();
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.room(), 6);
    EXPECT_TRUE(array.get(0).isNull());

    // Six adds fill the kept room of 6 exactly, so no growth is due.
    for (int i = 0; i < 6; ++i)
        array.add(u"again"_s);
    EXPECT_EQ(array.room(), 6);
    EXPECT_EQ(array.get(5), u"again"_s);
}

TEST(TextPairList, GetOutsideTheTextsGivesNoText) {
    const TextPairList pair(u"English"_s, u"中文"_s);
    for (int i : {-1, 2, 3, 1000})
        EXPECT_TRUE(pair.get(i).isNull()) << i;
    EXPECT_EQ(pair.get(0), u"English"_s);
    EXPECT_EQ(pair.get(1), u"中文"_s);
}

TEST(TextPairList, AnEmptyTextIsATextNotAMissingOne) {
    TextPairList array;
    // A null QString goes in, yet it must come back as empty and non-null, as null is the answer
    // for an index without a text.
    array.add(QString());
    array.add(u""_s);
    ASSERT_EQ(array.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(array.get(i).isNull()) << i;
        EXPECT_TRUE(array.get(i).isEmpty()) << i;
    }
}

TEST(TextPairList, AddAllAppendsBehindThePresentTexts) {
    TextPairList array = withTexts(1);
    array.addAll(TextPairList(u"a"_s, u"b"_s));
    ASSERT_EQ(array.count(), 3);
    EXPECT_EQ(array.get(0), u"0"_s);
    EXPECT_EQ(array.get(1), u"a"_s);
    EXPECT_EQ(array.get(2), u"b"_s);
}

TEST(TextPairList, AddAllOfItselfDoublesOnceWhileGrowing) {
    TextPairList array = withTexts(2); // full: the first copied text makes it grow
    // Source and target are the same list, so its count rises during the copy. The end has to be
    // the count before the call, 2, or the copy would chase its own additions.
    array.addAll(array);
    ASSERT_EQ(array.count(), 4);
    EXPECT_EQ(array.get(2), u"0"_s);
    EXPECT_EQ(array.get(3), u"1"_s);
}

TEST(TextPairList, CopiesAreIndependent) {
    TextPairList original(u"x"_s, u"y"_s);
    TextPairList copy = original;
    copy.add(u"z"_s);
    original.clear();
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.get(0), u"x"_s);
    EXPECT_FALSE(copy == original);
    EXPECT_TRUE(TextPairList(u"x"_s, u"y"_s) == TextPairList(u"x"_s, u"y"_s));
}

} // namespace
