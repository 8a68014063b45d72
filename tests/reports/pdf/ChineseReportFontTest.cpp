#include "reports/pdf/ChineseReportFont.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ChineseReportFont, PrefersSimfangThenFacesThatRender) {
    const struct {
        QStringList candidates;
        QString expected;
    } cases[] = {
        {{u"/f/DroidSansFallbackFull.ttf"_s, u"/f/wqy-zenhei.ttc"_s, u"/w/fonts/SimFang.TTF"_s},
         u"/w/fonts/SimFang.TTF"_s},
        {{u"/f/DroidSansFallbackFull.ttf"_s, u"/f/gkai00mp.ttf"_s, u"/f/wqy-zenhei.ttc"_s},
         u"/f/wqy-zenhei.ttc"_s},
        // Fallback faces load but draw most glyphs blank; another TrueType face is better.
        {{u"/f/wqy-microhei.ttc"_s, u"/f/NotoSansCJK-Regular.otf"_s, u"/f/fireflysung.ttf"_s},
         u"/f/fireflysung.ttf"_s},
        {{u"/f/wqy-microhei.ttc"_s, u"/f/DroidSansFallback.ttf"_s}, QString()},
        {{}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChineseReportFont::choose(c.candidates), c.expected)
            << c.candidates.join(u' ').toStdString();
}

TEST(ChineseReportFont, FindsTheInstalledChineseFont) {
    // The install script puts a Chinese face on the machine: the reports have one.
    EXPECT_TRUE(ChineseReportFont::isAvailable());
    EXPECT_TRUE(ChineseReportFont::path().endsWith(u".ttc"_s) ||
                ChineseReportFont::path().endsWith(u".ttf"_s, Qt::CaseInsensitive))
        << ChineseReportFont::path().toStdString();
}
