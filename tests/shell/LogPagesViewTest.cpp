#include "logdata/analysis/ExcursionLines.h"
#include "logdata/analysis/LogExcursions.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "shell/pages/LoggerNameEdit.h"
#include "shell/pages/NoteEdit.h"
#include "shell/pages/NotePage.h"
#include "shell/pages/PageLinePainter.h"
#include "shell/pages/PageTabs.h"
#include "shell/pages/SetupPage.h"
#include "shell/pages/StatisticsPage.h"
#include "shell/window/SharedFonts.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kPageSize{600, 400};

// The layout height of "测试" in the page font plus the gap, worked out here on its own.
int expectedLineStep() {
    return QFontMetrics(SharedFonts::font(1)).size(Qt::TextSingleLine, u"测试"_s).height() + 8;
}

QColor pageBackground(const QWidget& page) {
    return page.palette().color(QPalette::Button);
}

// Whether any pixel of the rectangle differs from the colour.
bool hasInk(const QImage& image, const QRect& area, const QColor& background) {
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

QImage grabbed(QWidget& page) {
    return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class LogPagesViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedFonts::create();
        Language::setIndex(Language::kEnglish);
        LogFiles::LoadResult loaded =
            LogFiles::load(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"), Language::kEnglish);
        ASSERT_TRUE(loaded.log) << loaded.error.toStdString();
        logs_.append(std::move(loaded.log));
        log_ = logs_.at(logs_.count() - 1);
        logs_.setCurrent(log_);
        for (QWidget* page : pages())
            page->resize(kPageSize);
    }
    void TearDown() override { Language::setIndex(Language::kEnglish); }

    std::vector<LogTextPage*> pages() { return {&note_, &setup_, &statistics_}; }

    LogList logs_;
    Log* log_ = nullptr;
    NotePage note_{logs_};
    SetupPage setup_{logs_};
    StatisticsPage statistics_{logs_};
};

TEST_F(LogPagesViewTest, WithoutCurrentLogEveryPageIsBlank) {
    note_.refresh();
    ASSERT_TRUE(note_.nameEdit()->isVisibleTo(&note_));
    logs_.setCurrent(nullptr);
    for (LogTextPage* page : pages()) {
        EXPECT_TRUE(page->lines().empty()) << page->objectName().toStdString();
        const QImage image = grabbed(*page);
        EXPECT_FALSE(hasInk(image, image.rect(), pageBackground(*page)))
            << page->objectName().toStdString();
    }
    EXPECT_FALSE(note_.nameEdit()->isVisibleTo(&note_));
    EXPECT_FALSE(note_.noteEdit()->isVisibleTo(&note_));
}

TEST_F(LogPagesViewTest, PagesPaintTheLogsLinesInTheCurrentLanguage) {
    using Lines = std::function<std::vector<PageLine>(const Log&, int)>;
    const std::vector<std::pair<LogTextPage*, Lines>> cases = {
        {&note_, LogPages::noteLines},
        {&setup_, LogPages::setupLines},
        {&statistics_, LogPages::statisticsLines},
    };
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        Language::setIndex(lang);
        for (const auto& [page, expected] : cases)
            EXPECT_EQ(page->lines(), expected(*log_, lang))
                << page->objectName().toStdString() << " language " << lang;
    }
}

// The block under the statistics page's lines: the excursions and the mean kinetic temperature
// of the current log, worked out again when the range or a limit changes.
TEST_F(LogPagesViewTest, StatisticsPageShowsTheExcursionBlockOverItsRange) {
    const auto expectedBlock = [this](int lang) {
        return ExcursionLines::blockLines(*log_, LogExcursions(*log_).results(), lang);
    };
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        Language::setIndex(lang);
        EXPECT_EQ(statistics_.blockLines(), expectedBlock(lang)) << lang;
        EXPECT_EQ(statistics_.lines(), LogPages::statisticsLines(*log_, lang)) << lang;
        EXPECT_TRUE(note_.blockLines().empty());
        EXPECT_TRUE(setup_.blockLines().empty());
    }
    Language::setIndex(Language::kEnglish);
    const std::vector<PageLine> wholeLog = statistics_.blockLines();
    ASSERT_EQ(wholeLog.size(), 10u);
    EXPECT_EQ(wholeLog[9].text(), u"MKT (\u0394H 83.144 kJ/mol):    Temp: 27.22[C]  "_s);

    log_->setRangeStart(10);
    log_->setRangeEnd(29);
    EXPECT_NE(statistics_.blockLines(), wholeLog);
    EXPECT_EQ(statistics_.blockLines(), expectedBlock(Language::kEnglish));
    log_->setHighLimitText(0, u"OFF"_s);
    EXPECT_EQ(statistics_.blockLines()[0].text(),
              u"Time Above Max.:    Temp: OFF   Humid: 0 day 00: 00: 00   "_s);

    // Painted in the page font under the lines, after a blank line.
    statistics_.refresh();
    statistics_.resize(statistics_.minimumSize());
    const std::vector<PageLinePainter::LinePlace> places = statistics_.linePlaces();
    ASSERT_EQ(places.size(), 21u);
    const int step = expectedLineStep();
    EXPECT_EQ(places[11].top, 10 + 11 * step);
    const QImage image = grabbed(statistics_);
    const QColor background = pageBackground(statistics_);
    const int width = statistics_.width() - 20;
    EXPECT_FALSE(hasInk(image, QRect(10, places[10].top, width, step - 8), background));
    for (size_t i : {size_t(11), size_t(20)})
        EXPECT_TRUE(hasInk(image, QRect(10, places[i].top, width, step - 8), background)) << i;
}

// A log whose clock jumps: the page says where, under the block, and not over a range without.
TEST_F(LogPagesViewTest, StatisticsPageShowsTheClockJumpsOfItsRange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"J.CSV"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Time,T.(C)\r\n"
               "2026-03-01,08:00:00,5.0\r\n"
               "2026-03-01,08:05:00,5.0\r\n"
               "2028-03-01,08:10:00,5.0\r\n"
               "2026-03-01,08:15:00,5.0\r\n"
               "2026-03-01,08:20:00,5.0\r\n"
               "Model,QM-01\r\nAlarm Max.,,8\r\nAlarm Min.,,2\r\n");
    file.close();
    LogFiles::LoadResult loaded = LogFiles::load(path, Language::kEnglish);
    ASSERT_TRUE(loaded.log) << loaded.error.toStdString();
    logs_.append(std::move(loaded.log));
    Log* jumping = logs_.at(logs_.count() - 1);
    logs_.setCurrent(jumping);

    const std::vector<std::pair<int, QStringList>> cases = {
        {Language::kEnglish,
         {u"Clock Jumps:    2"_s,
          u"Clock Jump:    No 3: 2026-03-01  08:05:00 -> 2028-03-01  08:10:00"_s,
          u"Clock Jump:    No 4: 2028-03-01  08:10:00 -> 2026-03-01  08:15:00"_s}},
        {Language::kChinese,
         {u"时钟跳变次数:    2"_s,
          u"时钟跳变:    序号 3：2026-03-01  08:05:00 -> 2028-03-01  08:10:00"_s,
          u"时钟跳变:    序号 4：2028-03-01  08:10:00 -> 2026-03-01  08:15:00"_s}},
    };
    for (const auto& [lang, expected] : cases) {
        Language::setIndex(lang);
        const std::vector<PageLine> block = statistics_.blockLines();
        ASSERT_EQ(block.size(), 13u) << lang;
        QStringList jumpLines;
        for (size_t i = 10; i < block.size(); ++i)
            jumpLines.append(block[i].text());
        EXPECT_EQ(jumpLines, expected) << lang;
    }
    Language::setIndex(Language::kEnglish);
    statistics_.refresh();
    statistics_.resize(statistics_.minimumSize());
    const std::vector<PageLinePainter::LinePlace> places = statistics_.linePlaces();
    ASSERT_EQ(places.size(), 24u);
    const QImage image = grabbed(statistics_);
    const int step = expectedLineStep();
    EXPECT_TRUE(hasInk(image, QRect(10, places[23].top, statistics_.width() - 20, step - 8),
                       pageBackground(statistics_)));

    jumping->setRangeStart(3);
    EXPECT_EQ(statistics_.blockLines().size(), 10u);
}

TEST_F(LogPagesViewTest, EachLineIsInkedAtItsPlaceAndNowhereElse) {
    const QImage image = grabbed(setup_);
    const QColor background = pageBackground(setup_);
    const int step = expectedLineStep();
    const std::vector<PageLinePainter::LinePlace> places = setup_.linePlaces();
    ASSERT_EQ(places.size(), 7u);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].top, 10 + int(i) * step);
        EXPECT_TRUE(hasInk(image, QRect(10, places[i].top, 580, step - 8), background)) << i;
    }
    EXPECT_FALSE(hasInk(image, QRect(0, 0, 10, kPageSize.height()), background));
    EXPECT_FALSE(hasInk(image, QRect(0, 0, kPageSize.width(), 10), background));
    const int belowLast = 10 + 7 * step;
    EXPECT_FALSE(hasInk(image, QRect(0, belowLast, kPageSize.width(), 400), background));
}

// "Name: " and "Note: " as the command-line tool prints them; the edit holds the value.
TEST(PageLinePainter, LineWithAnEditShowsItsLabelAndSeparatorOnly) {
    SharedFonts::create();
    const PageLinePainter painter(SharedFonts::font(1));
    struct Case {
        PageLine::Editor editor;
        bool inkAfterLabel;
    };
    for (const Case& c :
         {Case{PageLine::Editor::None, true}, Case{PageLine::Editor::LoggerName, false},
          Case{PageLine::Editor::Note, false}}) {
        const std::vector<PageLine> lines = {{u"Name"_s, u": "_s, u"Cold Room 2"_s, c.editor}};
        QImage image(300, 60, QImage::Format_RGB32);
        QPainter on(&image);
        painter.paint(on, image.rect(), Qt::white, lines);
        on.end();
        const int labelEnd = painter.layout(lines)[0].labelEnd;
        EXPECT_EQ(labelEnd, 10 + QFontMetrics(SharedFonts::font(1)).horizontalAdvance(u"Name: "_s));
        EXPECT_TRUE(hasInk(image, QRect(10, 0, labelEnd - 10, 60), Qt::white));
        EXPECT_EQ(hasInk(image, QRect(labelEnd + 1, 0, 300, 60), Qt::white), c.inkAfterLabel)
            << int(c.editor);
    }
}

TEST_F(LogPagesViewTest, EditsSitRightAfterTheirLabels) {
    struct Case {
        int lang;
        int line;
        int height;
        std::function<QWidget*()> edit;
    };
    const std::vector<Case> cases = {
        {Language::kEnglish, 3, 20, [this] { return note_.nameEdit(); }},
        {Language::kEnglish, 4, 96, [this] { return note_.noteEdit(); }},
        {Language::kChinese, 3, 20, [this] { return note_.nameEdit(); }},
        {Language::kChinese, 4, 96, [this] { return note_.noteEdit(); }},
    };
    const QFontMetrics metrics(SharedFonts::font(1));
    for (const Case& c : cases) {
        Language::setIndex(c.lang);
        note_.refresh();
        const PageLine line = LogPages::noteLines(*log_, c.lang)[size_t(c.line)];
        const QString label = line.label + line.separator;
        const int top = 10 + c.line * expectedLineStep();
        EXPECT_EQ(c.edit()->geometry(),
                  QRect(10 + metrics.horizontalAdvance(label) + 1, top - 2, 200, c.height))
            << label.toStdString();
    }
}

// The note page reads as tavrix-cli info prints it: label, colon, then the value (in the edits
// for the name and the note).
TEST_F(LogPagesViewTest, NotePageReadsAsTheToolPrintsIt) {
    for (const auto& [lang, fixture] :
         {std::pair{Language::kEnglish, "en"}, {Language::kChinese, "zh"}}) {
        QFile printed(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.info-%1.txt")
                          .arg(QLatin1String(fixture)));
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList toolLines = QString::fromUtf8(printed.readAll()).split(u'\n');
        Language::setIndex(lang);
        note_.refresh();
        const std::vector<PageLine> lines = note_.lines();
        ASSERT_EQ(lines.size(), 5u);
        for (size_t i = 0; i < lines.size(); ++i) {
            QString shown = PageLinePainter::paintedText(lines[i]);
            if (lines[i].editor == PageLine::Editor::LoggerName)
                shown += note_.nameEdit()->text();
            else if (lines[i].editor == PageLine::Editor::Note)
                shown += note_.noteEdit()->toPlainText();
            EXPECT_EQ(shown.toStdString(), toolLines[qsizetype(i)].toStdString()) << fixture;
        }
    }
}

TEST_F(LogPagesViewTest, TypingWritesIntoTheLogWithoutMovingTheCursor) {
    note_.refresh();
    EXPECT_EQ(note_.nameEdit()->text(), log_->loggerName());
    QTest::keyClick(note_.nameEdit(), Qt::Key_Home);
    QTest::keyClicks(note_.nameEdit(), u"ab"_s);
    note_.refresh();
    QTest::keyClicks(note_.nameEdit(), u"c"_s);
    EXPECT_EQ(log_->loggerName(), u"abcCold Room 2"_s);

    log_->setNote(u"old"_s);
    note_.refresh();
    QTest::keyClick(note_.noteEdit(), Qt::Key_Home);
    QTest::keyClicks(note_.noteEdit(), u"x"_s);
    note_.refresh();
    QTest::keyClicks(note_.noteEdit(), u"y"_s);
    EXPECT_EQ(log_->note(), u"xyold"_s);
}

TEST_F(LogPagesViewTest, EditsFollowTheCurrentLog) {
    Log* other = logs_.add(u"OTHER.ZKF"_s);
    other->setLoggerName(u"Freezer"_s);
    other->setNote(u"line 1\nline 2"_s);
    for (Log* log : {other, log_}) {
        logs_.setCurrent(log);
        note_.refresh();
        EXPECT_EQ(note_.nameEdit()->text(), log->loggerName());
        EXPECT_EQ(note_.noteEdit()->toPlainText(), log->note());
    }
    EXPECT_EQ(other->loggerName(), u"Freezer"_s);
    EXPECT_EQ(log_->loggerName(), u"Cold Room 2"_s);
}

TEST_F(LogPagesViewTest, NoteWithCarriageReturnsIsShownAndKeptAsItIs) {
    log_->setNote(u"line 1\r\nline 2"_s);
    note_.refresh();
    QTest::keyClick(note_.noteEdit(), Qt::Key_End, Qt::ControlModifier);
    const int end = note_.noteEdit()->textCursor().position();
    note_.refresh();
    EXPECT_EQ(note_.noteEdit()->toPlainText(), u"line 1\nline 2"_s);
    EXPECT_EQ(note_.noteEdit()->textCursor().position(), end);
    EXPECT_EQ(log_->note(), u"line 1\r\nline 2"_s);
}

TEST_F(LogPagesViewTest, HiddenChannelLeavesBothListPages) {
    const auto linesNaming = [](const LogTextPage& page, const QString& name) {
        int count = 0;
        for (const PageLine& line : page.lines())
            count += line.value.contains(name + u": "_s) ? 1 : 0;
        return count;
    };
    struct Case {
        const LogTextPage* page;
        int listLines;
    };
    const std::vector<Case> cases = {{&setup_, 2}, {&statistics_, 6}};
    for (const Case& c : cases)
        ASSERT_EQ(linesNaming(*c.page, u"Temp"_s), c.listLines);
    log_->setShown(0, false);
    for (const Case& c : cases) {
        EXPECT_EQ(linesNaming(*c.page, u"Temp"_s), 0);
        EXPECT_EQ(linesNaming(*c.page, u"Humid"_s), c.listLines);
    }
}

class PageTabsTest : public LogPagesViewTest {};

TEST_F(PageTabsTest, CaptionsInTheCurrentLanguageAndAfterRetranslate) {
    const QStringList english = {u"Log Support"_s, u"Log Setup"_s, u"Log Statistics"_s,
                                 u"Log Graph"_s};
    const QStringList chinese = {u"记录备注"_s, u"记录设置"_s, u"记录统计"_s, u"记录图表"_s};
    const auto captions = [](const QTabWidget& tabs) {
        QStringList texts;
        for (int i = 0; i < tabs.count(); ++i)
            texts.append(tabs.tabText(i));
        return texts;
    };
    struct Case {
        int made;
        int switched;
        QStringList before;
        QStringList after;
    };
    for (const Case& c : {Case{Language::kEnglish, Language::kChinese, english, chinese},
                          Case{Language::kChinese, Language::kEnglish, chinese, english}}) {
        Language::setIndex(c.made);
        PageTabs tabs(logs_);
        EXPECT_EQ(captions(tabs), c.before);
        Language::setIndex(c.switched);
        tabs.retranslate();
        EXPECT_EQ(captions(tabs), c.after);
    }
}

TEST_F(PageTabsTest, TabsHoldThePagesInOrderInsetOnEverySide) {
    PageTabs tabs(logs_);
    EXPECT_EQ(tabs.objectName(), u"IDC_TAB_WINDOW"_s);
    tabs.resize(500, 400);
    tabs.show();
    const std::vector<QWidget*> inOrder = {tabs.notePage(), tabs.setupPage(), tabs.statisticsPage(),
                                           tabs.chartPage()};
    for (int tab = 0; tab < PageTabs::kTabCount; ++tab) {
        tabs.setCurrentIndex(tab);
        QWidget* page = inOrder[size_t(tab)];
        // The text pages sit in scroll areas; the sample's lines fit, so a page fills its area.
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        EXPECT_EQ(area != nullptr, tab != PageTabs::ChartTab) << tab;
        QWidget* inset = area ? static_cast<QWidget*>(area) : page;
        EXPECT_EQ(inset->parentWidget(), tabs.widget(tab));
        EXPECT_EQ(inset->geometry(), tabs.widget(tab)->rect().adjusted(3, 3, -3, -3));
        if (area) {
            EXPECT_EQ(page->geometry(), area->viewport()->rect()) << tab;
        }
        for (QWidget* other : inOrder)
            EXPECT_EQ(other->isVisible(), other == page) << tab;
    }
}

TEST_F(PageTabsTest, ChartPageReplacesTheEmptyOne) {
    PageTabs tabs(logs_);
    QPointer<QWidget> empty = tabs.chartPage();
    auto* chart = new QWidget;
    tabs.setChartPage(chart);
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(tabs.chartPage(), chart);
    EXPECT_EQ(chart->parentWidget(), tabs.widget(PageTabs::ChartTab));
}

} // namespace
