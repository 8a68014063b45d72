/*
 * Checks single UTF-16 units: separators, control and format characters and surrogate halves are
 * unsafe, while letters, digits, a space and a few signs, Chinese ones included, are not.
 */
#include "logdata/files/SafeFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeFileName, SeparatorsControlsFormatsAndSurrogateHalvesAreUnsafe) {
    for (const char16_t c : {u'/', u'\\', u'\x1b', u'\x7f', u'\x85', u'\t', u'\u202e', u'\u200b',
                             char16_t(0xD800), char16_t(0xDC00)})
        EXPECT_TRUE(SafeFileName::isUnsafe(QChar(c))) << int(c);
    for (const char16_t c : {u'a', u'Z', u'0', u'-', u'.', u' ', u'_', u'温', u'℃'})
        EXPECT_FALSE(SafeFileName::isUnsafe(QChar(c))) << int(c);
}

} // namespace
