/*
 * Checks the lookups behind the bilingual interface: global text pairs, information labels, column
 * titles and numbered messages. Each lookup takes an explicit language, and for the pairs and
 * messages the process-wide language index steps in when none is given. Labels and column titles
 * are also searched by their English text, which gives a position that holds for both languages.
 * Failed searches give -1, while an index or number outside the column titles or messages gives a
 * null text.
 */
#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The language index is process-wide: every test leaves it as it found it.
class TextTables : public ::testing::Test {
protected:
    // Both run around each test, and TearDown also runs after a failed ASSERT, so a test may
    // switch the language and return early without affecting the next one.
    void SetUp() override { saved_ = Language::index(); }
    void TearDown() override { Language::setIndex(saved_); }

private:
    int saved_ = Language::kEnglish;
};

TEST_F(TextTables, LanguageIndexIsEnglishOrChinese) {
    struct Case {
        int set;
        int expected;
    };
    // The list starts with Chinese so that the 0 after it has to switch back. Values other than 0
    // and 1 are accepted and read back as English, so the index can be used directly to pick one
    // of two texts.
    const std::vector<Case> cases = {{1, Language::kChinese},
                                     {0, Language::kEnglish},
                                     {2, Language::kEnglish},
                                     {-1, Language::kEnglish}};
    for (const Case& c : cases) {
        Language::setIndex(c.set);
        EXPECT_EQ(Language::index(), c.expected) << c.set;
    }
}

TEST_F(TextTables, OnlyChinesePrcChoosesTheChineseInterface) {
    EXPECT_EQ(Language::forSystemLanguageId(2052), Language::kChinese);
    // 1028, 3076 and 4100 share their low ten bits (0x004) with 2052, so the whole id has to be
    // compared. A test of those bits alone would take these three for Chinese PRC as well.
    for (int other : {1033, 1028, 3076, 4100, 0})
        EXPECT_EQ(Language::forSystemLanguageId(other), Language::kEnglish) << other;
}

TEST_F(TextTables, TextsFollowTheLanguageSwitch) {
    Language::setIndex(Language::kChinese);
    EXPECT_EQ(text(Text::Close), u"关闭"_s);
    EXPECT_EQ(stringTable(114), u"正在记录数据。"_s);
    // The title is searched by its English text whatever the current language is. The position
    // found then picks the title in the language passed, here the current index.
    EXPECT_EQ(columnTitle(findColumnTitle(u"Date"), Language::index()), u"日期"_s);
    Language::setIndex(Language::kEnglish);
    EXPECT_EQ(text(Text::Close), u"Close"_s);
    EXPECT_EQ(stringTable(114), u"Device is logging."_s);
    // An explicit language wins over the index (reports in either language).
    EXPECT_EQ(text(Text::Close, Language::kChinese), u"关闭"_s);
}

struct PairCase {
    Text id;
    QString english;
    QString chinese;
};

TEST_F(TextTables, GlobalPairsHoldTheirExactTexts) {
    const std::vector<PairCase> cases = {
        {Text::LoadingFromDevice, u"Loading from device..."_s, u"正在读取参数……"_s},
        {Text::SetDeviceSuccessfully, u"Set device successfully."_s, u"设置参数成功！"_s},
        {Text::LoadedSuccessfully, u"Loaded successfully."_s, u"读取参数成功。"_s},
        {Text::Errors, u" Errors"_s, u"错误"_s},
        {Text::Note, u"Note"_s, u"注释"_s},
        {Text::Day, u"day"_s, u"天"_s},
        {Text::Days, u"days"_s, u"天"_s},
        {Text::No, u"No"_s, u"序号"_s},
        {Text::SerialNo, u"Serial No."_s, u"编号"_s},
        {Text::LogValid, u"Log Valid."_s, u"记录有效"_s},
        {Text::LogDurationSetup, u"log Duration"_s, u"记录时长"_s},
        {Text::LogDuration, u"Log Duration"_s, u"记录时长"_s},
        {Text::LogInvalidSecond, u"Log Invalid"_s, u"记录无效"_s},
        {Text::AlarmMin, u"Alarm Min."_s, u"报警最小值"_s},
        {Text::LogAvr, u"Log Avr."_s, u"记录平均值"_s},
        {Text::StdDev, u"Std Dev"_s, u"标准方差"_s},
        {Text::NotAvailable, u"N/A"_s, u"不可用"_s},
        {Text::Off, u"OFF"_s, u"未设置"_s},
        {Text::AlarmTriggered, u"A"_s, u"触发"_s},
        {Text::AlarmNotTriggered, u"NA"_s, u"未触发"_s},
        {Text::NotShowGraph, u"Not Show Graph"_s, u"不能显示图形"_s},
    };
    // The language is passed explicitly, so the result does not depend on the index that happens
    // to be set. The number printed on failure is the id of the pair.
    for (const PairCase& c : cases) {
        EXPECT_EQ(text(c.id, Language::kEnglish), c.english) << int(c.id);
        EXPECT_EQ(text(c.id, Language::kChinese), c.chinese) << int(c.id);
    }
    // The ellipsis of the Chinese status texts is two U+2026 characters.
    EXPECT_TRUE(text(Text::SettingDevice, Language::kChinese).endsWith(u"\u2026\u2026"));
}

TEST_F(TextTables, EveryGlobalPairHasTwoTexts) {
    // The fixed count makes a pair that is added or removed show up here. The loop casts 0 to 41
    // to Text, so the ids have to run from 0 without gaps.
    EXPECT_EQ(kGlobalPairCount, 42);
    for (int i = 0; i < kGlobalPairCount; ++i) {
        const TextPairList& p = pair(Text(i));
        EXPECT_EQ(p.count(), 2) << i;
        EXPECT_FALSE(p.get(0).isEmpty()) << i;
        EXPECT_FALSE(p.get(1).isEmpty()) << i;
    }
}

TEST_F(TextTables, SecondPairsRepeatTheFirstOnesAsPairsOfTheirOwn) {
    const std::vector<std::pair<Text, Text>> repeats = {{Text::LogCount, Text::LogCountSecond},
                                                        {Text::LogValid, Text::LogValidSecond},
                                                        {Text::LogInvalid, Text::LogInvalidSecond}};
    for (const auto& [first, second] : repeats) {
        EXPECT_TRUE(pair(first) == pair(second)) << int(first);
        // Equal texts are not enough here: the two ids must lead to two separate objects.
        // Comparing addresses works because pair() returns a reference to a stored list and not a
        // fresh copy.
        EXPECT_NE(&pair(first), &pair(second)) << int(first);
    }
}

TEST_F(TextTables, InformationLabelsInTheirOrder) {
    const std::vector<QString> expected = {
        u"Model"_s,     u"Serial No."_s, u"Name"_s,      u"Alarm Max."_s, u"Alarm Min."_s,
        u"Log Start"_s, u"Log Stop"_s,   u"Log Count"_s, u"Log Max."_s,   u"Log Min."_s,
        u"Log Avr."_s,  u"Std Dev"_s,    u"N/A"_s,       u"Log Valid."_s};
    // This has to stop the test on a mismatch, because the loop below reads expected up to
    // kInfoLabelCount and would run past the end of a shorter vector.
    ASSERT_EQ(int(expected.size()), kInfoLabelCount);
    for (int i = 0; i < kInfoLabelCount; ++i) {
        // Position to text and text to position are checked as inverses: label 3 reads "Alarm
        // Max.", and searching for "Alarm Max." gives 3 again.
        EXPECT_EQ(text(infoLabel(i), Language::kEnglish), expected[size_t(i)]) << i;
        EXPECT_EQ(findInfoLabel(expected[size_t(i)]), i) << i;
    }
    // The labels refer to the first of the repeated pairs.
    EXPECT_EQ(infoLabel(7), Text::LogCount);
    // The loop above cannot tell the repeated pairs apart, since LogValid and LogValidSecond hold
    // the same texts. Only comparing the ids shows which one a label uses.
    EXPECT_EQ(infoLabel(13), Text::LogValid);
}

TEST_F(TextTables, InformationLabelLookupsThatFail) {
    // "Log Invalid" exists as a global pair but is no label, so the search must not reach into the
    // other pairs. The next two differ from "Model" by case and by a trailing space, and the last
    // is a null text.
    for (const QString& english : {u"Log Invalid"_s, u"model"_s, u"Model "_s, QString()})
        EXPECT_EQ(findInfoLabel(english), -1) << english.toStdString();
    // Here a bad index does not give a null text but an id that can still be shown. It reads
    // "N/A", as label 12 does, so a caller cannot recognise a bad index by the text.
    EXPECT_EQ(infoLabel(-1), Text::NotAvailable);
    EXPECT_EQ(infoLabel(kInfoLabelCount), Text::NotAvailable);
}

TEST_F(TextTables, ColumnTitlesInBothLanguages) {
    const std::vector<std::tuple<int, QString, QString>> cases = {
        {0, u"T.(C)"_s, u"温度（℃）"_s},    {1, u"T.(F)"_s, u"温度（°F）"_s},
        {2, u"H.(%)"_s, u"湿度（%）"_s},    {5, u"Note"_s, u"备注"_s},
        {9, u"T2.(F)"_s, u"温度2（°F）"_s}, {10, u"L.(klx)"_s, u"照度（klx）"_s},
        {12, u"T4.(C)"_s, u"温度4（℃）"_s}, {14, u"H2.(%)"_s, u"湿度2（%）"_s},
    };
    for (const auto& [i, english, chinese] : cases) {
        EXPECT_EQ(columnTitle(i, Language::kEnglish), english) << i;
        EXPECT_EQ(columnTitle(i, Language::kChinese), chinese) << i;
    }
    // Full-width brackets, the Celsius sign and a degree sign (not a masculine ordinal).
    const QString celsius = columnTitle(0, Language::kChinese);
    // Position 2 follows the two characters of the word for temperature. The unit sign at 3 is a
    // single character for Celsius, so the closing bracket is at 4.
    EXPECT_EQ(celsius.at(2).unicode(), 0xFF08);
    EXPECT_EQ(celsius.at(3).unicode(), 0x2103);
    EXPECT_EQ(celsius.at(4).unicode(), 0xFF09);
    EXPECT_EQ(columnTitle(1, Language::kChinese).at(3).unicode(), 0x00B0);
    EXPECT_TRUE(columnTitle(-1, Language::kEnglish).isNull());
    EXPECT_TRUE(columnTitle(kColumnTitleCount, Language::kChinese).isNull());
}

TEST_F(TextTables, EveryEnglishColumnTitleIsFoundAtItsIndex) {
    for (int i = 0; i < kColumnTitleCount; ++i) {
        const QString title = columnTitle(i, Language::kEnglish);
        EXPECT_EQ(findColumnTitle(title), i) << i;
        // toStdString gives UTF-8, which matches Latin-1 only for ASCII, so this also requires the
        // English titles to be plain ASCII. A title that occurred twice would fail too, as a
        // search gives one index per text.
        EXPECT_EQ(findColumnTitleLatin1(title.toStdString()), i) << i;
    }
}

TEST_F(TextTables, ColumnTitlesAreComparedExactly) {
    const std::vector<std::string> unknown = {"Temp", "t.(c)", "T.(C) ", " Date", "T.(C", "",
                                              "T3.(F)", "H.(\xef\xbc\x85)",
                                              // °F in Latin-1, split: F would join the escape
                                              // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                                              "\xb0"
                                              "F"};
    for (const std::string& title : unknown) {
        EXPECT_EQ(findColumnTitleLatin1(title), -1) << title;
        // fromLatin1 turns each byte into one character, so both searches see the same title and
        // must agree. The UTF-8 bytes in the list therefore arrive as three separate characters,
        // not as one full-width sign.
        EXPECT_EQ(findColumnTitle(QString::fromLatin1(title)), -1) << title;
    }
    // The Chinese forms are shown, never recognised in a header.
    EXPECT_EQ(findColumnTitle(u"日期"), -1);
}

TEST_F(TextTables, StringTableMessagesInBothLanguages) {
    const std::vector<std::tuple<int, QString, QString>> cases = {
        {102, u"Loading file, please wait..."_s, u"正在装读文件，请稍后。"_s},
        {106, u"Scaning data, please wait..."_s, u"正在分析数据，请稍后。"_s},
        {110, u"Creating wave..."_s, u"正在创建曲线"_s},
        {116, u" logging"_s, u" 记录中"_s},
        {118, u"Loading file eror, please reconnect the device and try again."_s,
         u"读取文件出错，请重新连接设备重试。"_s},
        {120, u"Current log Data:"_s, u"当前记录数据："_s},
        {122, u"Out PDF Start"_s, u"输出 PDF 开始"_s},
        {124, u"Out PDF End"_s, u"输出 PDF 结束"_s},
    };
    for (const auto& [n, english, chinese] : cases) {
        EXPECT_EQ(stringTable(n, Language::kEnglish), english) << n;
        EXPECT_EQ(stringTable(n, Language::kChinese), chinese) << n;
        // A message takes two neighbouring numbers, the even one for English and the next for
        // Chinese: 102 is "Loading file, please wait..." and 103 its translation.
        EXPECT_EQ(loadString(n), english) << n;
        EXPECT_EQ(loadString(n + 1), chinese) << n;
    }
}

TEST_F(TextTables, EveryMessageNumberHasBothTexts) {
    // Steps of two visit the twelve even message numbers, 102 to 124. The odd ones between them
    // are reached through the Chinese language.
    for (int n = 102; n <= 124; n += 2) {
        EXPECT_FALSE(stringTable(n, Language::kEnglish).isEmpty()) << n;
        EXPECT_FALSE(stringTable(n, Language::kChinese).isEmpty()) << n;
    }
}

TEST_F(TextTables, NumbersOutsideTheStringTableGiveNoText) {
    for (int n : {0, 100, 101, 126, -102})
        EXPECT_TRUE(loadString(n).isNull()) << n;
    // An odd number is the Chinese half of a message, not a message of its own.
    for (int n : {103, 123, 125})
        EXPECT_TRUE(stringTable(n, Language::kEnglish).isNull()) << n;
    // 126 is even and so has the form of a message number, but the table ends at 125, the Chinese
    // half of 124.
    EXPECT_TRUE(stringTable(126, Language::kEnglish).isNull());
}

} // namespace
