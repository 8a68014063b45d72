/*
 * Checks the conversion between QString and the 8-bit code pages of the reports, in both
 * directions. toEightBit fills a caller's buffer of fixed size, and toWide builds a string from
 * bytes. Both turn what they cannot convert into "?" and fall back to ASCII when the code page is
 * unknown.
 */
#include "logdata/values/CodePageText.h"

#include "logdata/values/TextTables.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The size is what toEightBit is told, terminator included; the real buffer is larger.
struct EightBitCase {
    QString text;
    const char* codePage;
    std::size_t size;
    std::string want;
};

TEST(CodePageTextTest, ToEightBitClearsTheBufferAndLimitsTheCharacters) {
    const QString chinese = QString::fromUtf8("温度计");
    const QString smiley = QString::fromUtf8("a\xF0\x9F\x98\x80");
    // The limit is (size - 1) / 2 characters in single-byte code pages too: size 9 gives 4, so
    // "Log Start" becomes "Log ". For the smiley, size 5 gives 2 UTF-16 units, "a" and half a
    // pair, and the half is dropped.
    const std::vector<EightBitCase> cases = {
        {chinese, "GBK", 64, "\xCE\xC2\xB6\xC8\xBC\xC6"},
        {chinese, "GBK", 7, "\xCE\xC2\xB6\xC8\xBC\xC6"},
        {chinese, "GBK", 6, "\xCE\xC2\xB6\xC8"}, // (6 - 1) / 2 = 2 characters
        {chinese, "GBK", 4, "\xCE\xC2"},
        {chinese, "GBK", 2, ""},
        {QString::fromUtf8("温度（℃）"), "GBK", 64, "\xCE\xC2\xB6\xC8\xA3\xA8\xA1\xE6\xA3\xA9"},
        {QString::fromUtf8("T.(°F) 温"), "CP1252", 64,
         "T.(\xB0"
         "F) ?"},
        {"Log Start", "CP1252", 64, "Log Start"},
        {"Log Start", "CP1252", 9, "Log "},
        // A character outside the code page is one "?", a pair is never split.
        {smiley, "GBK", 64, "a?"},
        {smiley, "GBK", 5, "a"},
        {QString(QChar(0xD800)) + u'b', "GBK", 64, "?b"},
        // A code page the machine lacks: ASCII only.
        {QString::fromUtf8("a温b"), "NO-SUCH-CODE-PAGE", 64, "a?b"},
        {QString::fromUtf8("a温b"), "NO-SUCH-CODE-PAGE", 5, "a?"},
    };
    for (const EightBitCase& c : cases) {
        std::array<char, 80> buffer;
        // The filler exposes both kinds of error: an 'x' left below the size means the rest was
        // not cleared, a changed byte from the size onwards means an overrun.
        buffer.fill('x');
        CodePageText::toEightBit(c.text, c.codePage, buffer.data(), c.size);
        const std::string label =
            c.text.toStdString() + " " + c.codePage + " " + std::to_string(c.size);
        EXPECT_EQ(std::string(buffer.data()), c.want) << label;
        for (std::size_t i = 0; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], i < c.size ? (i < c.want.size() ? c.want[i] : '\0') : 'x')
                << label << " byte " << i;
    }
}

TEST(CodePageTextTest, ToWideConvertsBackAndReplacesBadBytes) {
    struct Case {
        std::string bytes;
        const char* codePage;
        QString want;
    };
    // A lead byte with nothing after it becomes one "?", and a zero byte ends the text even when
    // the given length goes on.
    const std::vector<Case> cases = {
        {"\xCE\xC2\xB6\xC8\xBC\xC6", "GBK", QString::fromUtf8("温度计")},
        {"T.(\xB0"
         "F)",
         "CP1252", QString::fromUtf8("T.(°F)")},
        {"\xFF"
         "A",
         "GBK", "?A"},
        {"A\xCE", "GBK", "A?"},
        {std::string("ab\0cd", 5), "GBK", "ab"},
        {"a\xE9", "NO-SUCH-CODE-PAGE", "a?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageText::toWide(c.bytes, c.codePage), c.want) << c.bytes;
}

// The 24 characters stay below the limit of (100 - 1) / 2 = 49, so nothing is cut and the text
// must return unchanged.
TEST(CodePageTextTest, RoundTripOfAChineseReportText) {
    const QString text = QString::fromUtf8("记录开始 2014-03-05 09:07:02");
    std::array<char, 100> buffer;
    CodePageText::toEightBit(text, CodePageText::forLanguage(Language::kChinese), buffer.data(),
                             buffer.size());
    EXPECT_EQ(CodePageText::toWide(buffer.data(), CodePageText::kChineseCodePage), text);
    EXPECT_STREQ(CodePageText::forLanguage(Language::kEnglish), "CP1252");
}

TEST(CodePageTextTest, ToWideStopsAt400Characters) {
    const std::string ascii(1000, 'a');
    EXPECT_EQ(CodePageText::toWide(ascii, "CP1252"), QString(400, u'a'));
    EXPECT_EQ(CodePageText::toWide(ascii, "NO-SUCH-CODE-PAGE").size(), 400);
    // 500 characters of two bytes each: the limit counts characters, so 800 bytes are used, not
    // 400.
    std::string chinese;
    for (int i = 0; i < 500; ++i)
        chinese += "\xCE\xC2";
    EXPECT_EQ(CodePageText::toWide(chinese, "GBK"), QString(400, QChar(0x6E29)));
}

TEST(CodePageTextTest, KnowsTheReportCodePages) {
    EXPECT_TRUE(CodePageText::isKnown("GBK"));
    EXPECT_TRUE(CodePageText::isKnown("CP1252"));
    EXPECT_FALSE(CodePageText::isKnown("NO-SUCH-CODE-PAGE"));
}

} // namespace
