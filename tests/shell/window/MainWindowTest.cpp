#include "../../FileChanges.h"
#include "../../PdfFiles.h"
#include "../MainWindowHarness.h"
#include "chart/ChartView.h"
#include "chart/dialog/TimeRangeDialog.h"
#include "chart/graphs/ChartGraph.h"
#include "logdata/files/LogFiles.h"
#include "logdata/pages/LogPages.h"
#include "logdata/pages/LogTableText.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/LoggerHelpTexts.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/Requests.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/LogTree.h"
#include "shell/pages/LogTextPage.h"
#include "shell/pages/NotePage.h"
#include "shell/pages/PageLinePainter.h"
#include "shell/pages/PageTabs.h"
#include "shell/pages/SetupPage.h"
#include "shell/pages/StatisticsPage.h"
#include "shell/table/DataTable.h"
#include "shell/table/LogTableColours.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MainMenus.h"
#include "shell/window/TavrixApplication.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QUrl>
#include <gtest/gtest.h>

using namespace CommandId;
using namespace Qt::StringLiterals;

// QStrings in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");
constexpr int kSampleRows = 40;

QString messageLine(const MainWindow& window) {
    return window.clientArea()->messageLine()->text();
}

QStringList menuTitles(MainWindow& window) {
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions())
        titles.append(menu->text());
    return titles;
}

bool tableHasRows(const MainWindow& window, int rows) {
    return window.table()->model() && window.table()->model()->rowCount() == rows;
}

// Opens a file as the Open command does and waits until the file reader has filled the table.
bool openAndWait(MainWindowHarness& harness, const QString& path, int rows) {
    harness.chosenFile = path;
    harness.window->runCommand(ID_FILE_OPEN);
    return MainWindowHarness::waitFor([&] {
        return tableHasRows(*harness.window, rows) &&
               !harness.window->clientArea()->isProgressShown();
    });
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString messageText(int number, int lang = Language::kEnglish) {
    return stringTable(number, lang) + u"   "_s;
}

// Answers the time range dialog, once it is open, with the rows from first to last of a log of
// rows five minutes apart from 08:00 (as the sample's), then presses OK.
void answerRangeDialog(const QDate& day, int first, int last) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TimeRangeDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        const QTime start = QTime(8, 0).addSecs(first * 300),
                    stop = QTime(8, 0).addSecs(last * 300);
        dialog->findChild<QDateEdit*>(u"IDC_START_DATE"_s)->setDate(day);
        dialog->findChild<QTimeEdit*>(u"IDC_START_TIME"_s)->setTime(start);
        dialog->findChild<QDateEdit*>(u"IDC_STOP_DATE"_s)->setDate(day);
        dialog->findChild<QTimeEdit*>(u"IDC_STOP_TIME"_s)->setTime(stop);
        dialog->findChild<QPushButton*>(u"IDOK"_s)->click();
    });
}

SimLoggerConfig loggingQm24() {
    SimLoggerConfig config;
    config.model = u"QM-24"_s;
    config.intervalSeconds = 1;
    config.rowsLogged = 30;
    config.logging = true;
    return config;
}

} // namespace

TEST(MainWindowStart, ChineseExactlyOnAChinesePrcSystem) {
    const struct {
        const char* locale;
        int language;
    } cases[] = {{"zh_CN", Language::kChinese},
                 {"zh_TW", Language::kEnglish},
                 {"zh_HK", Language::kEnglish},
                 {"en_US", Language::kEnglish},
                 {"de_DE", Language::kEnglish}};
    for (const auto& c : cases)
        EXPECT_EQ(TavrixApplication::startLanguage(QLocale(QString::fromLatin1(c.locale))),
                  c.language)
            << c.locale;
}

TEST(MainWindowStart, WindowOpensWithTheMenuAndTextsOfItsLanguage) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        MainWindowHarness harness(lang);
        MainWindow& window = *harness.window;
        const bool chinese = lang == Language::kChinese;
        EXPECT_EQ(window.menus()->installedLanguage(), lang);
        EXPECT_EQ(menuTitles(window).first(), chinese ? u"文件(&F)"_s : u"&File"_s);
        EXPECT_EQ(window.windowTitle(), u"Data Logger "_s);
        EXPECT_EQ(window.toolBar()->connectionState(), ConnectionTexts::kNotConnected.get(lang));
        EXPECT_TRUE(window.menus()->action(Language::kChinese, ID_LANGUAGE_CHINESE)->isChecked() ==
                    chinese);
        EXPECT_TRUE(window.menus()->action(Language::kEnglish, ID_LANGUAGE_ENGLISH)->isChecked() ==
                    !chinese);
        EXPECT_EQ(messageLine(window), u"Message:"_s);
        // The chart's check marks as the window starts.
        EXPECT_TRUE(window.menus()->isChecked(ID_SHOW_GRID));
        EXPECT_TRUE(window.menus()->isChecked(ID_SHOW_ALARM_LINE));
        EXPECT_FALSE(window.menus()->isChecked(ID_SHOW_STRIPE));
        EXPECT_TRUE(window.menus()->isChecked(ID_GROUPING_GRAPH));
        // No logger: the device commands are greyed, in the menu and on the tool bar.
        EXPECT_FALSE(window.menus()->isEnabled(ID_DELETE_ALL_DATA));
        EXPECT_FALSE(window.toolBar()->isCommandEnabled(ID_START_LOG));
    }
}

// File > Exit is the window's close button: the workers stop and the window closes (the last
// window closed ends the program's event loop).
TEST(MainWindowStart, ExitClosesTheWindowLikeItsCloseButton) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        MainWindowHarness harness(lang);
        MainWindow& window = *harness.window;
        window.show();
        window.menus()->action(lang, ID_APP_EXIT)->trigger();
        EXPECT_TRUE(MainWindowHarness::waitFor([&] { return !window.isVisible(); }, 2000));
        EXPECT_EQ(harness.link.workerStops, 1);
    }
}

TEST(MainWindowFiles, CsvOpensThroughTheReaderIntoTableAndPages) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    const Log* log = window.logs().current();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->title(), u"QM-05_SAMPLE.CSV"_s);
    EXPECT_EQ(window.tree()->topLevelTitles(), QStringList{u"QM-05_SAMPLE.CSV"_s});
    EXPECT_EQ(window.windowTitle(), u"Data Logger  -- QM-05_SAMPLE.CSV"_s);
    QAbstractItemModel* model = window.table()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"No"_s);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(),
              LogTableText::header(*log, 3, Language::kEnglish));
    EXPECT_EQ(model->index(0, 0).data().toString(), u"1"_s);
    EXPECT_EQ(model->index(5, 1).data().toString(), LogTableText::cell(*log, 5, 1, 0));
    EXPECT_EQ(window.tabs()->setupPage()->lines(), LogPages::setupLines(*log, 0));
    EXPECT_EQ(window.tabs()->statisticsPage()->lines(), LogPages::statisticsLines(*log, 0));
    EXPECT_FALSE(window.clientArea()->isProgressShown());
    EXPECT_EQ(messageLine(window), u"Create wave finished!   "_s);
    // The channel items of the model, checked, in both Graph menus.
    EXPECT_EQ(window.menus()->channelItemCount(), 2);
    EXPECT_TRUE(window.menus()->isChecked(ID_CHANNEL_0 + 1));
    EXPECT_TRUE(harness.boxes.empty());
}

TEST(MainWindowFiles, BackupToZkfOpensAgainWithTheSameRows) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    const QString zkf = harness.folder.filePath(u"COPY.ZKF"_s);
    harness.chosenFile = zkf;
    window.runCommand(ID_FILE_BACKUP);
    ASSERT_TRUE(QFile::exists(zkf));
    harness.chosenFile = zkf;
    window.runCommand(ID_FILE_OPEN);
    const Log* log = window.logs().current();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->title(), u"COPY.ZKF"_s);
    EXPECT_EQ(log->fileKind(), u"ZKF"_s);
    EXPECT_TRUE(tableHasRows(window, kSampleRows));
    EXPECT_EQ(window.table()->model()->index(39, 2).data().toString(),
              LogTableText::cell(*log, 39, 2, 0));
    EXPECT_EQ(window.tabs()->statisticsPage()->lines(), LogPages::statisticsLines(*log, 0));
    EXPECT_EQ(window.tree()->topLevelTitles(), (QStringList{u"QM-05_SAMPLE.CSV"_s, u"COPY.ZKF"_s}));
    EXPECT_TRUE(harness.boxes.empty());
}

TEST(MainWindowFiles, OpeningALoadedFileAsksBeforeReloading) {
    MainWindowHarness harness(Language::kChinese);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    harness.answer = MessageBoxes::Answer::No;
    window.runCommand(ID_FILE_OPEN);
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, u"文件已经装入，重新装入吗？"_s);
    EXPECT_EQ(harness.boxes[0].caption, u"打开文件 QM-05_SAMPLE.CSV"_s);
    EXPECT_EQ(harness.boxes[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_TRUE(window.logs().current()->isLoaded());
    harness.answer = MessageBoxes::Answer::Yes;
    window.runCommand(ID_FILE_OPEN);
    EXPECT_TRUE(MainWindowHarness::waitFor(
        [&] { return window.logs().current()->isLoaded() && tableHasRows(window, kSampleRows); }));
    EXPECT_EQ(window.tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window.logs().count(), 1);
}

TEST(MainWindowFiles, BadFilesShowTheirErrorBoxesAndKeepWhatWasOpen) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    const QString badCsv = writeFile(harness.folder, u"BAD.CSV"_s, "Temp,Time\r\n1,2\r\n");
    harness.chosenFile = badCsv;
    window.runCommand(ID_FILE_OPEN);
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return !harness.boxes.empty(); }));
    EXPECT_EQ(harness.boxes[0].text, u"BAD.CSV is invalid!"_s);
    EXPECT_EQ(harness.boxes[0].caption, u"Read File Error"_s);
    EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Error);
    EXPECT_EQ(messageLine(window), stringTable(MessageLine::LoadError) + u"   "_s);
    EXPECT_FALSE(window.clientArea()->isProgressShown());

    const QString badZkf = writeFile(harness.folder, u"BAD.ZKF"_s, "not an archive");
    harness.chosenFile = badZkf;
    window.runCommand(ID_FILE_OPEN);
    ASSERT_EQ(harness.boxes.size(), 2u);
    EXPECT_TRUE(harness.boxes[1].text.endsWith(u" is invalid"_s));
    EXPECT_EQ(harness.boxes[1].caption, u"Read ZKF file Error"_s);
    // The sample stays as it was and can be shown again.
    window.tree()->selectTitle(u"QM-05_SAMPLE.CSV"_s);
    EXPECT_TRUE(tableHasRows(window, kSampleRows));
    EXPECT_EQ(window.logs().find(u"QM-05_SAMPLE.CSV"_s)->rowCount(), kSampleRows);
}

// A log that failed to load shows as the empty log it is, in every view, under its own title;
// nothing of the log shown before stays.
// A read given up (another log selected meanwhile) may still report its failure: that concerns
// no log shown, and no box names the current log for it; a request that found no log to read
// does tell of the current one.
TEST(MainWindowFiles, AFailedReadOfALogNoLongerAskedForShowsNoBox) {
    for (const std::uint64_t readNumber : {std::uint64_t(987654), FileReadReportEvent::kNoRead}) {
        MainWindowHarness harness(Language::kEnglish);
        ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
        harness.boxes.clear();
        auto report = FileReadReportEvent::failed(readNumber, 0);
        QCoreApplication::sendEvent(harness.window.get(), report.get());
        EXPECT_EQ(harness.boxes.size(), readNumber == FileReadReportEvent::kNoRead ? 1u : 0u)
            << readNumber;
    }
}

TEST(MainWindowFiles, AFailedLoadShowsAnEmptyLog) {
    const struct {
        const char* name;
        const char* bytes; // null: a folder of the name, which the reader cannot read
    } cases[] = {{"BAD.CSV", "Date,Time,T.(C),Temp\r\n2024-03-05,08:00:00,20,1\r\n"},
                 {"FOLDER.CSV", nullptr},
                 {"BAD.ZKF", "not an archive"}};
    for (const auto& c : cases) {
        MainWindowHarness harness(Language::kEnglish);
        MainWindow& window = *harness.window;
        ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
        const QString name = QString::fromLatin1(c.name);
        if (c.bytes)
            harness.chosenFile = writeFile(harness.folder, name, c.bytes);
        else
            ASSERT_TRUE(QDir(harness.folder.path()).mkdir(name));
        harness.chosenFile = harness.folder.filePath(name);
        window.runCommand(ID_FILE_OPEN);
        ASSERT_TRUE(MainWindowHarness::waitFor([&] { return !harness.boxes.empty(); })) << c.name;
        const Log* log = window.logs().current();
        ASSERT_TRUE(log) << c.name;
        EXPECT_EQ(log->title(), name);
        EXPECT_EQ(log->rowCount(), 0) << c.name;
        EXPECT_EQ(log->columnCount(), 0) << c.name;
        EXPECT_TRUE(tableHasRows(window, 0)) << c.name;
        EXPECT_EQ(window.table()->model()->columnCount(), 1) << c.name;
        EXPECT_EQ(window.chart()->state().graphs.count(), 0) << c.name;
        EXPECT_EQ(window.menus()->channelItemCount(), 0) << c.name;
        EXPECT_EQ(window.tabs()->statisticsPage()->lines(), LogPages::statisticsLines(*log, 0));
        EXPECT_EQ(window.windowTitle(), u"Data Logger  -- "_s + name);
        // The sample is still there to be shown again.
        window.tree()->selectTitle(u"QM-05_SAMPLE.CSV"_s);
        EXPECT_TRUE(tableHasRows(window, kSampleRows)) << c.name;
        EXPECT_EQ(window.chart()->state().graphs.count(), 2) << c.name;
    }
}

TEST(MainWindowFiles, TreeItemsTellTheirWholeNameInATooltip) {
    MainWindowHarness harness(Language::kEnglish);
    const QString name = u"COLD ROOM 2 - MARCH TO MAY, SECOND SENSOR.CSV"_s;
    QFile::copy(kSample, harness.folder.filePath(name));
    ASSERT_TRUE(openAndWait(harness, harness.folder.filePath(name), kSampleRows));
    const QTreeWidgetItem* item = harness.window->tree()->topLevelItem(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->toolTip(0), name);
}

TEST(MainWindowFiles, FilesOfAnotherKindAreNotOpened) {
    MainWindowHarness harness(Language::kEnglish);
    const QString text = writeFile(harness.folder, u"notes.txt"_s, "x");
    harness.chosenFile = text;
    harness.window->runCommand(ID_FILE_OPEN);
    EXPECT_EQ(harness.window->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(harness.boxes.empty());
    // Dropped or given on the command line, the user is told.
    harness.window->openFile(text);
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.window->logs().count(), 0);
}

TEST(MainWindowLanguage, SwitchSetsMenuTableMessageAndLabelAgain) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    window.runCommand(ID_LANGUAGE_CHINESE);
    EXPECT_EQ(window.menus()->installedLanguage(), Language::kChinese);
    EXPECT_EQ(menuTitles(window).first(), u"文件(&F)"_s);
    EXPECT_TRUE(window.menus()->action(Language::kChinese, ID_LANGUAGE_CHINESE)->isChecked());
    EXPECT_EQ(window.table()->model()->headerData(0, Qt::Horizontal).toString(), u"序号"_s);
    EXPECT_EQ(messageLine(window), stringTable(MessageLine::WaveFinished, 1) + u"   "_s);
    EXPECT_EQ(window.toolBar()->connectionState(), u"设备没有连接"_s);
    EXPECT_EQ(window.tabs()->tabText(0), u"记录备注"_s);

    window.runCommand(ID_LANGUAGE_ENGLISH);
    EXPECT_EQ(menuTitles(window).first(), u"&File"_s);
    EXPECT_TRUE(window.menus()->action(Language::kEnglish, ID_LANGUAGE_ENGLISH)->isChecked());
    EXPECT_EQ(messageLine(window), u"Create wave finished!   "_s);
    EXPECT_EQ(window.table()->model()->headerData(0, Qt::Horizontal).toString(), u"No"_s);
    EXPECT_EQ(window.toolBar()->connectionState(), u"Device is not connected"_s);
}

TEST(MainWindowLayout, SplittersKeepTheirLimits) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    window.show();
    MainClientArea* area = window.clientArea();
    const int width = area->width();
    const int y = area->height() / 2;
    const struct {
        int gapX;
        int dragToX;
        int treeWidth;
        int tableRight;
    } cases[] = {
        {141, 20, 60, 62 + 400},   // the tree is 60 wide at least
        {61, 300, 299, 301 + 400}, // the table moves along with its width
        // The tree leaves 450 pixels and the table 250 to the right.
        {300, width - 1, width - 450, width - 250},
    };
    for (const auto& c : cases) {
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(c.gapX, y));
        QTest::mouseMove(area, QPoint(c.dragToX, y));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(c.dragToX, y));
        EXPECT_EQ(window.tree()->width(), c.treeWidth) << c.dragToX;
        EXPECT_EQ(window.table()->geometry().right() + 1, c.tableRight) << c.dragToX;
        EXPECT_EQ(window.tabs()->x(), c.tableRight + 2) << c.dragToX;
    }
    // The second splitter: the table stays 100 wide at least.
    const int tableRight = window.table()->geometry().right() + 1;
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(tableRight, y));
    QTest::mouseMove(area, QPoint(10, y));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_EQ(window.table()->width(), 100);
}

class MainWindowLogger : public ::testing::Test {
protected:
    MainWindowLogger() : harness(Language::kEnglish, loggingQm24(), true) {
        harness.link.onMessage = [this] {
            const QString state = harness.window->toolBar()->connectionState();
            if (states.isEmpty() || states.last() != state)
                states.append(state);
        };
    }

    bool identified(uint32_t ms = 20000) {
        return harness.link.pump(window(), ms, [this] {
            return window().connection().isIdentified() && window().connection().isSerialRead();
        });
    }
    bool liveFileKnown(uint32_t ms = 20000) {
        return harness.link.pump(window(), ms,
                                 [this] { return window().connection().isLiveDownload(); });
    }
    MainWindow& window() { return *harness.window; }
    // A live log that the drive listed first is read from the drive, in real time, before its
    // download goes on: the window is waited for until it holds the log.
    bool selectLiveLog() {
        window().tree()->selectTitle(window().connection().liveFile());
        return MainWindowHarness::waitFor([this] {
            const Log* log = window().logs().current();
            return log && log->isLoaded() && log->title() == window().connection().liveFile();
        });
    }
    // The logger's time runs in pump(), the window's refresh of the live rows on a timer of real
    // time: the log is pumped to its rows, and then the views are waited for.
    ::testing::AssertionResult liveRowsShown(int rows) {
        const auto log = [this] { return window().logs().current(); };
        if (harness.link.pump(window(), 30000,
                              [&] { return log() && log()->rowCount() >= rows; }) &&
            MainWindowHarness::waitFor(
                [&] { return window().table()->model()->rowCount() >= rows; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "shown: " << (log() ? log()->title().toStdString() : "none") << ", "
               << (log() ? log()->rowCount() : -1) << " rows, " << (log() ? log()->rawSize() : -1)
               << " bytes; table " << window().table()->model()->rowCount() << " rows; live file "
               << window().connection().liveFile().toStdString() << ", downloading "
               << window().connection().isLiveDownload();
    }

    MainWindowHarness harness;
    QStringList states;
};

// At the size the window opens at, a four-channel logger's readings keep the clock and the
// battery in sight; the channels give way, and the tooltip has it all.
TEST(MainWindowLayout, ToolBarLabelKeepsClockAndBatteryOfFourChannels) {
    SimLoggerConfig qm21;
    qm21.model = u"QM-21"_s;
    MainWindowHarness harness(Language::kEnglish, qm21, true);
    MainWindow& window = *harness.window;
    window.resize(MainWindow::kDefaultSize);
    window.show();
    ASSERT_TRUE(harness.link.pump(window, 20000, [&] {
        return window.toolBar()->connectionState().contains(u"Battery:"_s);
    }));
    const QString whole = window.toolBar()->connectionState();
    ASSERT_TRUE(whole.startsWith(u"Temp1"_s) && whole.contains(u"Humid2"_s));
    const auto* label = window.toolBar()->findChild<QLabel*>(u"ConnectionStateLabel"_s);
    ASSERT_TRUE(label);
    const QString shown = label->text();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    const qsizetype battery = whole.indexOf(u"   2024-"_s);
    ASSERT_GT(battery, 0);
    EXPECT_TRUE(shown.endsWith(whole.mid(battery))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(u"Temp1"_s)) << shown.toStdString();
    EXPECT_EQ(label->toolTip(), shown == whole ? QString() : whole);
}

// The text pages never cut a line: they take the room their lines need and scroll in a tab
// window narrower than that.
TEST(MainWindowLayout, PagesScrollRatherThanCutTheirLines) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    window.resize(MainWindow::kDefaultSize);
    window.show();
    QByteArray csv = "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)\r\n";
    for (int row = 0; row < 30; ++row)
        csv += "2024-03-05,08:" + QByteArray::number(10 + row) + ":00," +
               QByteArray::number(-18.5 + row % 13 * 0.5) + "," +
               QByteArray::number(40 + row % 21) + "," + QByteArray::number(-21.5 + row % 7) + "," +
               QByteArray::number(50 + row % 17) + "\r\n";
    csv += "Model,QM-21\r\n";
    ASSERT_TRUE(openAndWait(harness, writeFile(harness.folder, u"QM21.CSV"_s, csv), 30));
    const std::pair<int, LogTextPage*> pages[] = {
        {PageTabs::NoteTab, window.tabs()->notePage()},
        {PageTabs::SetupTab, window.tabs()->setupPage()},
        {PageTabs::StatisticsTab, window.tabs()->statisticsPage()}};
    for (const auto& [tab, page] : pages) {
        window.tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QFontMetrics metrics(page->linePainter().font());
        int widest = 0;
        for (const PageLine& line : page->lines())
            widest =
                std::max(widest, metrics.horizontalAdvance(PageLinePainter::paintedText(line)));
        EXPECT_GE(page->width(), widest + 2 * PageLinePainter::kMargin) << tab;
        QScrollArea* area = nullptr;
        for (QWidget* up = page->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        ASSERT_TRUE(area) << tab;
        EXPECT_EQ(area->horizontalScrollBar()->maximum(),
                  std::max(0, page->width() - area->viewport()->width()))
            << tab;
    }
}

TEST_F(MainWindowLogger, LabelFollowsTheConversationAndCommandsAreEnabled) {
    EXPECT_EQ(window().toolBar()->connectionState(), u"Device is connected"_s);
    EXPECT_FALSE(window().menus()->isEnabled(ID_DELETE_ALL_DATA));
    ASSERT_TRUE(identified());
    EXPECT_TRUE(window().connection().deviceCommandsEnabled());
    EXPECT_FALSE(window().menus()->isEnabled(ID_DELETE_ALL_DATA)); // the logger logs
    EXPECT_FALSE(window().menus()->isEnabled(ID_MOBILE));          // no phone-alarm model
    EXPECT_TRUE(window().menus()->isEnabled(ID_DEVICE_TIME));      // its dialog is built
    EXPECT_EQ(window().windowTitle(), u"Data Logger QM-24"_s);
    ASSERT_TRUE(liveFileKnown());
    harness.link.pump(window(), 2000);
    ASSERT_GE(states.size(), 5);
    EXPECT_EQ(states[0], u"Device is connected"_s);
    EXPECT_EQ(states[1], u"Detecting device..."_s);
    EXPECT_EQ(states[2], u"Logging"_s);
    EXPECT_TRUE(states[3].startsWith(u"Logging "_s)) << states[3].toStdString();
    EXPECT_TRUE(states.last().contains(u"Battery:"_s)) << states.last().toStdString();
}

TEST_F(MainWindowLogger, LiveLogGrowsInTableAndPagesWhileItIsShown) {
    ASSERT_TRUE(liveFileKnown(30000));
    const QString live = window().connection().liveFile();
    ASSERT_EQ(window().tree()->indexOf(live), window().tree()->topLevelItemCount() - 1);
    ASSERT_TRUE(selectLiveLog());
    ASSERT_TRUE(liveRowsShown(30));
    EXPECT_TRUE(window().windowTitle().endsWith(u" -- "_s + live + u" logging"_s))
        << window().windowTitle().toStdString();
    const int rows = window().table()->model()->rowCount();
    harness.link.pump(window(), 5000);
    const Log* log = window().logs().current();
    // The views take the new rows together, a few times a second.
    EXPECT_TRUE(MainWindowHarness::waitFor(
        [&] { return window().table()->model()->rowCount() == log->rowCount(); }));
    EXPECT_GT(window().table()->model()->rowCount(), rows);
    EXPECT_EQ(window().tabs()->setupPage()->lines(), LogPages::setupLines(*log, 0));
}

// Show ALL on a live log takes the rows still to come as well: they are not grey outside it.
TEST_F(MainWindowLogger, ShowAllFollowsTheGrowingLiveLog) {
    ASSERT_TRUE(liveFileKnown(30000));
    ASSERT_TRUE(selectLiveLog());
    ASSERT_TRUE(liveRowsShown(30));
    Log& log = *window().logs().current();
    log.setRangeStart(3);
    log.setRangeEnd(9);
    window().runCommand(ID_SHOW_ALL);
    const int rows = log.rowCount();
    ASSERT_TRUE(harness.link.pump(window(), 20000, [&] { return log.rowCount() > rows + 2; }));
    ASSERT_TRUE(MainWindowHarness::waitFor(
        [&] { return window().table()->model()->rowCount() == log.rowCount(); }));
    EXPECT_EQ(log.rangeStart(), 0);
    EXPECT_EQ(log.effectiveRangeEnd(), log.rowCount() - 1);
    EXPECT_EQ(log.rowsInRange(), log.rowCount());
    const ChartAxis& rowAxis = *window().chart()->state().graphs[0].rowAxis();
    EXPECT_EQ(rowAxis.scale.upperLimit, DecimalValue(log.rowCount() - 1));
}

namespace {

// The page line whose label begins with the text, or an empty line.
PageLine pageLine(const std::vector<PageLine>& lines, const QString& label) {
    for (const PageLine& line : lines) {
        if (line.label.startsWith(label))
            return line;
    }
    return {};
}

} // namespace

// The logger writes its alarm limits into the live file only when logging ends. Until then the
// live log has the logger's: shown on the setup page, readings beyond them red in the table and
// their time counted on the statistics page, and a backup to .ZKF keeps them.
TEST_F(MainWindowLogger, TheLiveLogShowsColoursAndCountsTheLoggersLimitsAndABackupKeepsThem) {
    AlarmLimitsKind2 limits;
    limits.channels[0] = {200, 0, 0}; // Temp: readings of 21 to 23 ℃ lie above the maximum
    limits.channels[1] = {800, 200, 2};
    const Request set = Requests::setAlarmLimits(limits);
    harness.link.loop.send(set.message(), set.retries);
    ASSERT_TRUE(liveFileKnown(30000));
    ASSERT_TRUE(selectLiveLog());
    ASSERT_TRUE(liveRowsShown(30));
    Log& log = *window().logs().current();
    ASSERT_FALSE(QByteArray(log.rawData(), log.rawSize()).contains("Alarm Max."));
    ASSERT_TRUE(window().connection().isLogging());
    const LogTextPage& setup = *window().tabs()->setupPage();
    EXPECT_TRUE(MainWindowHarness::waitFor([&] {
        return pageLine(setup.lines(), u"Alarm Max."_s).value.startsWith(u"Temp: 20[C]"_s);
    })) << pageLine(setup.lines(), u"Alarm Max."_s).text().toStdString();
    EXPECT_TRUE(pageLine(setup.lines(), u"Alarm Min."_s).value.startsWith(u"Temp: 0[C]"_s))
        << pageLine(setup.lines(), u"Alarm Min."_s).text().toStdString();
    const PageLine above =
        pageLine(window().tabs()->statisticsPage()->blockLines(), u"Time Above Max."_s);
    EXPECT_TRUE(above.value.startsWith(u"Temp: "_s)) << above.text().toStdString();
    EXPECT_FALSE(above.value.startsWith(u"Temp: OFF"_s)) << above.text().toStdString();
    // Every reading above 20 ℃ is red in the table.
    const QColor red(255, 0, 0);
    int firstRed = -1;
    for (int row = 0; row < log.rowCount(); ++row) {
        const SampleNumber sample = log.sampleAsNumber(0, row);
        const bool isRed =
            LogTableColours::cellTextColour(window().table()->log(), row, 3, false) == red;
        EXPECT_EQ(isRed, sample.valid && sample.value >= 20.0) << row;
        if (isRed && firstRed < 0)
            firstRed = row;
    }
    ASSERT_GE(firstRed, 0);
    // The backup's fields hold the limits.
    const QString zkf = harness.folder.filePath(u"LIVE.ZKF"_s);
    harness.chosenFile = zkf;
    window().runCommand(ID_FILE_BACKUP);
    const LogFiles::LoadResult saved = LogFiles::load(zkf, Language::kEnglish);
    ASSERT_TRUE(saved.log) << saved.error.toStdString();
    EXPECT_EQ(saved.log->highLimitText(0), u"20"_s);
    EXPECT_EQ(saved.log->lowLimitText(0), u"0"_s);
    EXPECT_EQ(saved.log->highLimitText(1), u"80"_s);
    EXPECT_EQ(saved.log->lowLimitText(1), u"20"_s);
    EXPECT_TRUE(saved.log->isAlarm(firstRed, 0));
}

TEST_F(MainWindowLogger, RemovalTakesTheLoggersLogsAndKeepsOthers) {
    harness.drive.append(u"QM24_OLD.CSV"_s,
                         "Date,Time,T.(C),H.(%)\r\n2024-03-01,08:00:00,20,40\r\n");
    ASSERT_TRUE(liveFileKnown(30000));
    EXPECT_GE(window().tree()->indexOf(u"QM24_OLD.CSV"_s), 0);
    window().tree()->selectTitle(u"QM24_OLD.CSV"_s);
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return tableHasRows(window(), 1); }));
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    harness.link.plugged = false;
    window().handleDeviceNotice(Notice::NoLogger);
    EXPECT_EQ(window().tree()->topLevelTitles(), QStringList{u"QM-05_SAMPLE.CSV"_s});
    EXPECT_EQ(window().logs().count(), 1);
    EXPECT_EQ(window().logs().current()->title(), u"QM-05_SAMPLE.CSV"_s);
    EXPECT_EQ(window().toolBar()->connectionState(), u"Device is not connected"_s);
    EXPECT_FALSE(window().menus()->isEnabled(ID_DELETE_ALL_DATA));
    EXPECT_FALSE(window().toolBar()->isCommandEnabled(ID_START_LOG));
}

// "Device is logging." tells of the logger: it goes when the logger goes, and a log opened
// afterwards tells of its wave.
TEST_F(MainWindowLogger, RemovalClearsTheLoggingMessage) {
    ASSERT_TRUE(liveFileKnown(30000));
    ASSERT_TRUE(selectLiveLog());
    ASSERT_TRUE(harness.link.pump(window(), 30000, [&] {
        return messageLine(window()) == messageText(MessageLine::DeviceLogging);
    }));
    harness.link.plugged = false;
    window().handleDeviceNotice(Notice::NoLogger);
    EXPECT_EQ(messageLine(window()), u"Message:"_s);
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    EXPECT_EQ(messageLine(window()), messageText(MessageLine::WaveFinished));
}

TEST_F(MainWindowLogger, DeleteDataWaitsForTwoConfirmations) {
    ASSERT_TRUE(identified());
    harness.link.loop.logger.stopLogging();
    harness.link.pump(window(), 1500);
    ASSERT_FALSE(window().connection().isLogging());
    const struct {
        int command;
        uint8_t code;
    } commands[] = {{ID_DELETE_ALL_DATA, 0x01}, {ID_DELETE_DATA, 0x02}};
    for (const auto& c : commands) {
        harness.boxes.clear();
        harness.link.sent.clear();
        harness.answer = MessageBoxes::Answer::Cancel;
        window().runCommand(c.command);
        EXPECT_EQ(harness.boxes.size(), 1u);
        EXPECT_FALSE(harness.link.sentRequest(0x20, c.code));
        harness.boxes.clear();
        harness.answer = MessageBoxes::Answer::Ok;
        window().runCommand(c.command);
        ASSERT_EQ(harness.boxes.size(), 2u) << harness.boxes.back().text.toStdString();
        EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Warning);
        EXPECT_EQ(harness.boxes[0].caption, u"Delete Data"_s);
        EXPECT_TRUE(harness.link.sentRequest(0x20, c.code));
    }
    EXPECT_EQ(harness.boxes[1].text, u"Are you SURE to delete?"_s);
    window().runCommand(ID_RECONNECT);
    EXPECT_TRUE(harness.link.sentRequest(0x20, 0x04));
}

// The logger says nothing when it has deleted its data: the window looks at the drive again
// and the tree shows what the drive holds.
// Delete Data would do nothing while the logger logs: it is greyed as long as it does.
TEST_F(MainWindowLogger, DeleteDataIsGreyedWhileTheLoggerLogs) {
    ASSERT_TRUE(identified());
    harness.link.pump(window(), 1500);
    ASSERT_TRUE(window().connection().isLogging());
    const auto deleteEnabled = [&] { return window().menus()->isEnabled(ID_DELETE_ALL_DATA); };
    EXPECT_FALSE(deleteEnabled());
    harness.link.loop.logger.stopLogging();
    EXPECT_TRUE(harness.link.pump(window(), 3000, deleteEnabled));
    harness.link.loop.logger.startLogging();
    EXPECT_TRUE(harness.link.pump(window(), 3000, [&] { return !deleteEnabled(); }));
    // The logger gone, it stays greyed with the other device commands.
    harness.link.loop.logger.stopLogging();
    ASSERT_TRUE(harness.link.pump(window(), 3000, deleteEnabled));
    harness.link.plugged = false;
    window().handleDeviceNotice(Notice::NoLogger);
    EXPECT_FALSE(deleteEnabled());
}

TEST_F(MainWindowLogger, DeleteDataListsTheDriveAgain) {
    harness.drive.append(u"QM24_OLD.CSV"_s,
                         "Date,Time,T.(C),H.(%)\r\n2024-03-01,08:00:00,20,40\r\n");
    ASSERT_TRUE(liveFileKnown(30000));
    harness.link.loop.logger.stopLogging();
    harness.link.pump(window(), 1500);
    ASSERT_FALSE(window().connection().isLogging());
    ASSERT_GE(window().tree()->indexOf(u"QM24_OLD.CSV"_s), 0);
    for (int command : {ID_DELETE_DATA, ID_DELETE_ALL_DATA}) {
        window().runCommand(command);
        harness.link.pump(window(), 1500);
        EXPECT_TRUE(MainWindowHarness::waitFor(
            [&] { return window().tree()->topLevelItemCount() == 0; }, 5000))
            << command << ": " << window().tree()->topLevelTitles().join(u' ').toStdString();
        // Files the logger writes later come in with the next look.
        harness.drive.append(u"QM24_NEW.CSV"_s,
                             "Date,Time,T.(C),H.(%)\r\n2024-03-02,08:00:00,21,41\r\n");
        // The logger drops off the bus and comes back before it takes the next command.
        window().runCommand(ID_RECONNECT);
        harness.link.pump(window(), 5000);
        EXPECT_TRUE(MainWindowHarness::waitFor(
            [&] { return window().tree()->indexOf(u"QM24_NEW.CSV"_s) >= 0; }, 5000));
    }
}

// A logger whose drive is not mounted: the tree says so and how to mount it, in the window's
// language, and lists the drive once it is mounted.
TEST_F(MainWindowLogger, ADriveNotMountedIsSaidInTheTreeUntilItIsMounted) {
    harness.drive.append(u"QM24_OLD.CSV"_s,
                         "Date,Time,T.(C),H.(%)\r\n2024-03-01,08:00:00,20,40\r\n");
    harness.drive.eject();
    ASSERT_TRUE(identified());
    LogTree& tree = *window().tree();
    EXPECT_EQ(tree.driveNote(), LoggerHelpTexts::driveNotMounted(Language::kEnglish));
    EXPECT_TRUE(tree.driveNote().contains(u"udisksctl mount -b"_s));
    EXPECT_EQ(tree.indexOf(u"QM24_OLD.CSV"_s), -1);
    window().setLanguage(Language::kChinese);
    EXPECT_EQ(tree.driveNote(), LoggerHelpTexts::driveNotMounted(Language::kChinese));
    window().setLanguage(Language::kEnglish);
    // The live file comes over the link meanwhile.
    ASSERT_TRUE(liveFileKnown());
    const Log* live = window().connection().deviceLog();
    ASSERT_TRUE(live);
    ASSERT_TRUE(harness.link.pump(window(), 20000, [&] { return live->rawSize() > 0; }));
    const int liveBytes = live->rawSize();

    QFile volume(harness.drive.volumePath());
    ASSERT_TRUE(volume.open(QIODevice::WriteOnly));
    ASSERT_EQ(volume.write(SimDrive::volumeLine()), SimDrive::volumeLine().size());
    volume.close();
    EXPECT_TRUE(
        MainWindowHarness::waitFor([&] { return tree.indexOf(u"QM24_OLD.CSV"_s) >= 0; }, 5000));
    EXPECT_TRUE(tree.driveNote().isEmpty());
    // The live file on the drive is the live log already: what came over the link stays.
    EXPECT_EQ(window().connection().deviceLog(), live);
    EXPECT_EQ(live->rawSize(), liveBytes);
    EXPECT_TRUE(live->isLoaded());

    // Unmounted again and the logger unplugged: no note for a logger that is not there.
    harness.drive.eject();
    window().handleDeviceNotice(Notice::NoLogger);
    EXPECT_TRUE(tree.driveNote().isEmpty());
}

TEST(MainWindowChart, CommandsSetTheChartAndBothMenus) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    const ChartView& chart = *window.chart();
    const ChartState& state = chart.state();
    ASSERT_EQ(state.graphs.count(), 2);
    EXPECT_EQ(state.combineMode, ChartState::Grouped);
    const auto checkedInBoth = [&](int id) {
        return window.menus()->action(Language::kEnglish, id)->isChecked() &&
               window.menus()->action(Language::kChinese, id)->isChecked();
    };
    window.runCommand(ID_SHOW_GRID);
    EXPECT_FALSE(state.showGrid);
    EXPECT_FALSE(window.menus()->action(Language::kChinese, ID_SHOW_GRID)->isChecked());
    window.runCommand(ID_SHOW_STRIPE);
    EXPECT_TRUE(state.showStripes);
    EXPECT_TRUE(checkedInBoth(ID_SHOW_STRIPE));
    window.runCommand(ID_SHOW_ALARM_LINE);
    EXPECT_FALSE(state.showAlarmLines);
    window.runCommand(ID_COMBINING_GRAPH);
    EXPECT_EQ(state.combineMode, ChartState::Combined);
    EXPECT_TRUE(checkedInBoth(ID_COMBINING_GRAPH));
    EXPECT_FALSE(window.menus()->isChecked(ID_GROUPING_GRAPH));

    // A channel toggled from the menu leaves the chart, the table colours and the pages.
    window.runCommand(ID_CHANNEL_0 + 1);
    EXPECT_FALSE(state.graphs[1].visible);
    EXPECT_FALSE(window.logs().current()->shownFlag(1));
    EXPECT_FALSE(window.menus()->isChecked(ID_CHANNEL_0 + 1));
    window.logs().current()->setRangeStart(5);
    window.runCommand(ID_SHOW_ALL);
    EXPECT_TRUE(state.graphs[1].visible);
    EXPECT_TRUE(checkedInBoth(ID_CHANNEL_0 + 1));
    EXPECT_EQ(window.logs().current()->rangeStart(), 0);
}

// Each Graph menu flag flips once per command, whichever menu carries it and however it is
// chosen: the item's own flip before the command must not be undone.
TEST(MainWindowChart, DisplayFlagsFlipOncePerCommandInBothMenus) {
    struct Flag {
        int id;
        bool ChartState::*state;
    };
    const Flag flags[] = {{ID_SHOW_GRID, &ChartState::showGrid},
                          {ID_SHOW_STRIPE, &ChartState::showStripes},
                          {ID_SHOW_ALARM_LINE, &ChartState::showAlarmLines}};
    enum class Way { Trigger, Mouse, Keyboard };
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        MainWindowHarness harness(lang);
        MainWindow& window = *harness.window;
        window.show();
        const ChartView& chart = *window.chart();
        QMenu* graphMenu = window.menus()->graphMenu(lang);
        for (const Flag& flag : flags) {
            for (Way way : {Way::Trigger, Way::Mouse, Way::Keyboard}) {
                const bool before = chart.state().*flag.state;
                QAction* item = window.menus()->action(lang, flag.id);
                if (way == Way::Trigger) {
                    item->trigger();
                } else {
                    graphMenu->popup(window.mapToGlobal(QPoint(10, 10)));
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(graphMenu));
                    if (way == Way::Mouse) {
                        QTest::mouseClick(graphMenu, Qt::LeftButton, {},
                                          graphMenu->actionGeometry(item).center());
                    } else {
                        graphMenu->setActiveAction(item);
                        QTest::keyClick(graphMenu, Qt::Key_Return);
                    }
                }
                const std::string what = std::to_string(lang) + "/" + std::to_string(flag.id) +
                                         "/" + std::to_string(int(way));
                EXPECT_NE(chart.state().*flag.state, before) << what;
                for (int menu : {Language::kEnglish, Language::kChinese})
                    EXPECT_EQ(window.menus()->action(menu, flag.id)->isChecked(),
                              chart.state().*flag.state)
                        << what << " menu " << menu;
            }
        }
    }
}

TEST(MainWindowChart, CursorRowSelectsTheTableRowAndReadsItOut) {
    MainWindowHarness harness(Language::kChinese);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    window.cursorRowChanged(7);
    EXPECT_EQ(window.table()->firstSelectedRow(), 7);
    const Log& log = *window.logs().current();
    EXPECT_EQ(messageLine(window), stringTable(MessageLine::CurrentData, 1) + u"   "_s +
                                       LogPages::rowReadout(log, 7, 1));
    EXPECT_EQ(window.lastMessage(), MessageLine::CurrentData);
}

// What the chart tells by its signals reaches the window: a click's cursor row selects the
// table row, a graph menu's item hides the channel everywhere, and a double-click on the time
// axis opens the time range dialog.
TEST(MainWindowChart, TheChartsNewsReachTheWindow) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    window.show();
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    window.tabs()->setCurrentIndex(PageTabs::ChartTab);
    ChartView& chart = *window.chart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const ChartGraph& temperature = chart.state().graphs[0];
    ASSERT_FALSE(temperature.frameRect.isEmpty());

    QTest::mouseClick(&chart, Qt::LeftButton, {}, temperature.frameRect.center());
    ASSERT_TRUE(chart.state().cursorShown);
    EXPECT_GT(chart.state().cursorRow, 0);
    EXPECT_EQ(window.table()->firstSelectedRow(), chart.state().cursorRow);
    EXPECT_EQ(window.lastMessage(), MessageLine::CurrentData);

    // The graph menu's second item closes the humidity channel.
    chart.interaction().setMenuRunner([](QMenu& menu, QPoint) { return menu.actions().at(1); });
    QTest::mousePress(&chart, Qt::RightButton, {}, temperature.frameRect.center());
    QTest::mouseRelease(&chart, Qt::RightButton, {}, temperature.frameRect.center());
    EXPECT_FALSE(window.logs().current()->shownFlag(1));
    EXPECT_FALSE(chart.state().graphs[1].visible);
    EXPECT_FALSE(window.menus()->isChecked(ID_CHANNEL_0 + 1));

    bool dialogOpened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<TimeRangeDialog*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->reject();
        }
    });
    closer.start(10);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, temperature.rowAxis()->hitRect.center());
    EXPECT_TRUE(MainWindowHarness::waitFor([&] { return dialogOpened; }));
}

// A rebuild after Select Range starts the cursor on the range's first row and says the wave is
// done; the read-out of a row outside the new range does not stay.
TEST(MainWindowChart, SelectRangeRebuildsFromTheRangeStart) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    window.cursorRowChanged(3);
    ASSERT_EQ(window.lastMessage(), MessageLine::CurrentData);
    answerRangeDialog(QDate(2024, 3, 5), 10, 24);
    window.runCommand(ID_SELECT_RANGE);
    const Log& log = *window.logs().current();
    ASSERT_EQ(log.rangeStart(), 10);
    EXPECT_EQ(log.rangeEnd(), 24);
    EXPECT_EQ(window.chart()->state().cursorRow, 10);
    EXPECT_EQ(messageLine(window), messageText(MessageLine::WaveFinished));
    // The read-out goes on from the range's first row.
    window.chart()->setCursorRow(window.chart()->state().cursorRow);
    EXPECT_EQ(messageLine(window), messageText(MessageLine::CurrentData) +
                                       LogPages::rowReadout(log, 10, Language::kEnglish));
    // A hidden channel leaves the read-out at once.
    window.runCommand(ID_CHANNEL_0 + 1);
    EXPECT_EQ(messageLine(window), messageText(MessageLine::CurrentData) +
                                       LogPages::rowReadout(log, 10, Language::kEnglish));
}

// A good log selected after a failed load says its wave is done instead of the load error.
TEST(MainWindowFiles, AGoodLogAfterAFailedLoadTellsOfItsWave) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    harness.chosenFile = writeFile(harness.folder, u"BAD.CSV"_s, "Temp,Time\r\n1,2\r\n");
    window.runCommand(ID_FILE_OPEN);
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return !harness.boxes.empty(); }));
    ASSERT_EQ(messageLine(window), messageText(MessageLine::LoadError));
    window.tree()->selectTitle(u"QM-05_SAMPLE.CSV"_s);
    EXPECT_EQ(messageLine(window), messageText(MessageLine::WaveFinished));
}

TEST(MainWindowFiles, DroppedFilesOpenAsWithOpen) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    const QString notes = writeFile(harness.folder, u"notes.txt"_s, "x");
    window.openUrls({QUrl::fromLocalFile(kSample), QUrl::fromLocalFile(notes),
                     QUrl(u"https://example.org/LOG.CSV"_s)});
    EXPECT_TRUE(MainWindowHarness::waitFor([&] {
        return tableHasRows(window, kSampleRows) && !window.clientArea()->isProgressShown();
    }));
    EXPECT_EQ(window.tree()->topLevelTitles(), QStringList{u"QM-05_SAMPLE.CSV"_s});
    ASSERT_EQ(harness.boxes.size(), 1u); // the text file is no log
    EXPECT_TRUE(harness.boxes[0].text.endsWith(u" is not a ZKF or CSV file"_s));
}

// A file manager hands over an archive by its content, whatever it is called.
TEST(MainWindowFiles, RenamedArchivesOpenAsArchives) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    const LogFiles::LoadResult sample = LogFiles::load(kSample);
    ASSERT_TRUE(sample.log);
    const QString renamed = harness.folder.filePath(u"from-the-desktop.bin"_s);
    ASSERT_EQ(LogFiles::save(*sample.log, harness.folder.filePath(u"saved.ZKF"_s)), QString());
    ASSERT_TRUE(QFile::rename(harness.folder.filePath(u"saved.ZKF"_s), renamed));
    window.openUrls({QUrl::fromLocalFile(renamed)});
    EXPECT_TRUE(MainWindowHarness::waitFor([&] { return tableHasRows(window, kSampleRows); }));
    EXPECT_EQ(window.tree()->topLevelTitles(), QStringList{u"from-the-desktop.bin"_s});
    EXPECT_TRUE(harness.boxes.empty());
    ASSERT_TRUE(window.logs().current());
    EXPECT_EQ(window.logs().current()->fileKind(), u"ZKF"_s);
}

// The Output commands write the log shown as a PDF report ----------------------------------

bool pdfCommandsEnabled(const MainWindow& window) {
    const bool graph = window.menus()->isEnabled(ID_PDF_GRAPH);
    EXPECT_EQ(window.menus()->isEnabled(ID_PDF_DATA), graph);
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        EXPECT_EQ(window.menus()->action(lang, ID_PDF_GRAPH)->isEnabled(), graph);
        EXPECT_EQ(window.menus()->action(lang, ID_PDF_DATA)->isEnabled(), graph);
    }
    return graph;
}

TEST(MainWindowPdf, CommandsNeedALogOfTwoRows) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    EXPECT_FALSE(pdfCommandsEnabled(window));
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    EXPECT_TRUE(MainWindowHarness::waitFor([&] { return pdfCommandsEnabled(window); }));
    const QString one = writeFile(harness.folder, u"ONE.CSV"_s,
                                  "Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,24.0,46.0\r\n"
                                  "Model,QM-05\r\n");
    ASSERT_TRUE(openAndWait(harness, one, 1));
    EXPECT_TRUE(
        MainWindowHarness::waitFor([&] { return !window.menus()->isEnabled(ID_PDF_DATA); }));
    EXPECT_FALSE(pdfCommandsEnabled(window));
    // Run anyway (as a test can), the command does nothing.
    harness.chosenFile = harness.folder.filePath(u"one.pdf"_s);
    window.runCommand(ID_PDF_DATA);
    EXPECT_FALSE(QFile::exists(harness.chosenFile));
}

TEST(MainWindowPdf, GraphAndDataReportsUnderTheProposedName) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return pdfCommandsEnabled(window); }));
    std::vector<std::pair<FileDialogs::Kind, QString>> asked;
    FileDialogs::setInterceptor([&](FileDialogs::Kind kind, const QString& proposed) {
        asked.emplace_back(kind, proposed);
        return harness.folder.filePath(proposed + u".pdf"_s);
    });
    window.runCommand(ID_PDF_GRAPH);
    window.runCommand(ID_PDF_DATA);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, FileDialogs::Kind::SavePdf);
    EXPECT_EQ(asked[0].second, u"05QM05-2403-0117A2024-03-05 11.15.00"_s);
    EXPECT_EQ(asked[1].second, u"05QM05-2403-0117B2024-03-05 11.15.00"_s);
    EXPECT_EQ(PdfFiles::pageCount(harness.folder.filePath(asked[0].second + u".pdf"_s)), 1);
    EXPECT_EQ(PdfFiles::pageCount(harness.folder.filePath(asked[1].second + u".pdf"_s)), 2);
    EXPECT_EQ(messageLine(window), messageText(MessageLine::PdfEnd));
    EXPECT_TRUE(harness.boxes.empty());
    EXPECT_TRUE(pdfCommandsEnabled(window));
}

TEST(MainWindowPdf, OnlyAPdfNameIsWritten) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        MainWindowHarness harness(lang);
        MainWindow& window = *harness.window;
        ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
        harness.chosenFile = harness.folder.filePath(u"report.txt"_s);
        window.runCommand(ID_PDF_GRAPH);
        EXPECT_FALSE(QFile::exists(harness.chosenFile));
        ASSERT_EQ(harness.boxes.size(), 1u);
        EXPECT_EQ(harness.boxes[0].text, lang == Language::kChinese
                                             ? u"文件扩展名必须是PDF"_s
                                             : u"The file extension must be PDF"_s);
        harness.chosenFile = harness.folder.filePath(u"report.Pdf"_s);
        window.runCommand(ID_PDF_GRAPH);
        EXPECT_EQ(PdfFiles::pageCount(harness.chosenFile), 1);
        EXPECT_EQ(messageLine(window), messageText(MessageLine::PdfEnd, lang));
        EXPECT_EQ(harness.boxes.size(), 1u);
    }
}

TEST(MainWindowPdf, AReportNotWrittenSaysSo) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    harness.chosenFile = harness.folder.filePath(u"gone/report.pdf"_s);
    window.runCommand(ID_PDF_DATA);
    EXPECT_FALSE(QFile::exists(harness.chosenFile));
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Error);
    EXPECT_TRUE(harness.boxes[0].text.startsWith(u"The PDF report "_s + harness.chosenFile +
                                                 u" was not written: "_s))
        << harness.boxes[0].text.toStdString();
    EXPECT_EQ(messageLine(window), harness.boxes[0].text);
    EXPECT_TRUE(pdfCommandsEnabled(window));
}

// Backup and Output never write over the file the log shown was read from, by its own name or
// through a link: the box says why, the file stays as it was.
TEST(MainWindowPdf, BackupAndOutputNeverWriteOverTheLogsFile) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    const QString log = harness.folder.filePath(u"LOG.CSV"_s);
    ASSERT_TRUE(QFile::copy(kSample, log));
    ASSERT_TRUE(openAndWait(harness, log, kSampleRows));
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return pdfCommandsEnabled(window); }));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    const QString zkfLink = harness.folder.filePath(u"COPY.ZKF"_s);
    const QString pdfLink = harness.folder.filePath(u"report.pdf"_s);
    ASSERT_TRUE(QFile::link(log, zkfLink));
    ASSERT_TRUE(QFile::link(log, pdfLink));
    const QString refusal = u"it is the file the log was read from: choose another file name"_s;
    const struct {
        int command;
        QString chosen;
        QString text;
    } cases[] = {
        {ID_FILE_BACKUP, log, log + u" could not be saved\n"_s + refusal},
        {ID_FILE_BACKUP, zkfLink, zkfLink + u" could not be saved\n"_s + refusal},
        {ID_PDF_DATA, pdfLink, u"The PDF report "_s + pdfLink + u" was not written: "_s + refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        harness.boxes.clear();
        harness.chosenFile = c.chosen;
        window.runCommand(c.command);
        ASSERT_EQ(harness.boxes.size(), 1u);
        EXPECT_EQ(harness.boxes[0].text, c.text);
        EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Error);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
        file.close();
        EXPECT_TRUE(QFileInfo(zkfLink).isSymLink());
        EXPECT_TRUE(QFileInfo(pdfLink).isSymLink());
    }
}

namespace {

// A log file long enough that its read is still under way when the reader's hook stops it;
// one of several megabytes is parsed in several steps.
QByteArray longCsv(int size = 200'000) {
    QByteArray bytes = "Date,Time,T.(C),H.(%)\r\n";
    while (bytes.size() < size)
        bytes += "2024-03-05,08:00:00,20.5,41\r\n";
    return bytes;
}

// On the reader's thread after the piece that ends at byte position: the user's action, on the
// window's thread, which the reader waits for.
void actWhenRead(MainWindowHarness& harness, std::int64_t position,
                 const std::function<void()>& action) {
    harness.reader.worker().setPieceHook([&harness, position, action](std::int64_t bytesRead) {
        if (bytesRead == position)
            QMetaObject::invokeMethod(harness.window.get(), action, Qt::BlockingQueuedConnection);
    });
}

// Once, when the bar shows the parse of a text of fileBytes part way: the user's action.
void actWhenParsedPartWay(MainWindowHarness& harness, qint64 fileBytes,
                          const std::function<void()>& action) {
    QProgressBar* bar = harness.window->clientArea()->progressBar();
    auto done = std::make_shared<bool>(false);
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [=](int value) {
        if (*done || bar->maximum() != fileBytes || value <= 0 || value >= fileBytes)
            return;
        *done = true;
        action();
    });
}

bool readerIdleAndBarGone(MainWindowHarness& harness) {
    return MainWindowHarness::waitFor([&] {
        return !harness.reader.worker().isBusy() && !harness.reader.worker().hasOpenFile() &&
               !harness.window->clientArea()->isProgressShown();
    });
}

} // namespace

// The user cancels a load part way, while the file is read or while its text is parsed, with
// the button or with Esc, in either language: the reader or the parse stops, and the tree, the
// log shown and the views are as before the load began.
TEST(MainWindowLoad, CancelPutsTheLogsBackAsTheyWereBeforeTheLoad) {
    enum class Before { Sample, Nothing, FailedFile };
    const struct {
        const char* name;
        int lang;
        bool escape; // Esc, else the button
        Before before;
        const char16_t* said;
        bool parsing = false; // cancelled in the parse, else in the read
    } cases[] = {
        {"button, English", Language::kEnglish, false, Before::Sample, u"Loading cancelled.   "},
        {"Esc, Chinese", Language::kChinese, true, Before::Sample, u"已取消读取文件。   "},
        {"nothing shown before", Language::kEnglish, false, Before::Nothing,
         u"Loading cancelled.   "},
        // Its empty log is not shown, and so not read, again.
        {"a file that failed before", Language::kEnglish, true, Before::FailedFile,
         u"Loading cancelled.   "},
        {"parsing, button", Language::kEnglish, false, Before::Sample, u"Loading cancelled.   ",
         true},
        {"parsing, Esc, Chinese", Language::kChinese, true, Before::Sample, u"已取消读取文件。   ",
         true},
        {"parsing, nothing shown before", Language::kEnglish, true, Before::Nothing,
         u"Loading cancelled.   ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness harness(c.lang);
        MainWindow& window = *harness.window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const bool sampleFirst = c.before == Before::Sample;
        if (sampleFirst) {
            ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
        } else if (c.before == Before::FailedFile) {
            harness.chosenFile = writeFile(harness.folder, u"BAD.CSV"_s, "Temp\r\n");
            window.runCommand(ID_FILE_OPEN);
            ASSERT_TRUE(MainWindowHarness::waitFor([&] { return !harness.boxes.empty(); }));
            harness.boxes.clear();
        }
        const QStringList titlesBefore = window.tree()->topLevelTitles();
        QToolButton* cancel = window.clientArea()->cancelButton();

        bool shownWhileReading = false;
        QString buttonText;
        const QByteArray bytes = longCsv(c.parsing ? 5'000'000 : 200'000);
        const auto cancelPartWay = [&] {
            const QRect bar = window.clientArea()->progressBar()->geometry();
            // Beside the bar, in the message row, within the window.
            shownWhileReading = window.clientArea()->isCancelShown() && cancel->isVisible() &&
                                window.clientArea()->progressBar()->isVisible() &&
                                cancel->x() > bar.right() && cancel->y() == bar.y() &&
                                cancel->geometry().right() < window.clientArea()->width() &&
                                bar.width() > cancel->width();
            buttonText = cancel->text();
            if (c.escape)
                QTest::keyClick(window.tree(), Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        };
        if (c.parsing)
            actWhenParsedPartWay(harness, bytes.size(), cancelPartWay);
        else
            actWhenRead(harness, 50'000, cancelPartWay);
        harness.chosenFile = writeFile(harness.folder, u"LONG.CSV"_s, bytes);
        window.runCommand(ID_FILE_OPEN);
        ASSERT_TRUE(readerIdleAndBarGone(harness));
        QCoreApplication::processEvents();

        EXPECT_TRUE(shownWhileReading);
        EXPECT_EQ(buttonText, c.lang == Language::kChinese ? u"取消"_s : u"Cancel"_s);
        EXPECT_EQ(harness.reader.logBeingRead(), nullptr);
        EXPECT_EQ(window.tree()->topLevelTitles(), titlesBefore);
        EXPECT_EQ(window.logs().find(u"LONG.CSV"_s), nullptr);
        EXPECT_EQ(window.logs().count(), titlesBefore.size());
        const Log* shown = window.logs().current();
        if (sampleFirst) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->title(), u"QM-05_SAMPLE.CSV"_s);
            EXPECT_EQ(window.tree()->selectedTitle(), u"QM-05_SAMPLE.CSV"_s);
            EXPECT_EQ(shown->rowCount(), kSampleRows);
            EXPECT_TRUE(tableHasRows(window, kSampleRows));
            EXPECT_EQ(window.chart()->state().graphs.count(), 2);
        } else {
            EXPECT_EQ(shown, nullptr);
            EXPECT_TRUE(window.tree()->selectedTitle().isEmpty());
        }
        EXPECT_FALSE(window.clientArea()->isCancelShown());
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_EQ(messageLine(window), QString::fromUtf16(c.said));
        EXPECT_TRUE(harness.boxes.empty());
        // Esc with no load under way does nothing.
        QTest::keyClick(window.tree(), Qt::Key_Escape);
        EXPECT_EQ(window.logs().current(), shown);
        EXPECT_EQ(messageLine(window), QString::fromUtf16(c.said));
        // The message line says it in the other language after a switch.
        const bool english = c.lang == Language::kEnglish;
        window.setLanguage(english ? Language::kChinese : Language::kEnglish);
        EXPECT_EQ(messageLine(window),
                  english ? u"已取消读取文件。   "_s : u"Loading cancelled.   "_s);
        EXPECT_EQ(window.clientArea()->cancelButton()->text(), english ? u"取消"_s : u"Cancel"_s);
    }
}

// A log that was there before the load (here: opened again after it had been loaded) keeps its
// tree item when its load is cancelled; no log is shown, and selecting it loads it in full.
TEST(MainWindowLoad, CancelledReloadKeepsTheItemToLoadAgain) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    const QByteArray bytes = longCsv();
    const int rows = int(bytes.count('\n')) - 1;
    ASSERT_TRUE(openAndWait(harness, writeFile(harness.folder, u"LONG.CSV"_s, bytes), rows));
    actWhenRead(harness, 50'000, [&] { window.cancelLoad(); });
    harness.answer = MessageBoxes::Answer::Yes;
    window.runCommand(ID_FILE_OPEN);
    ASSERT_TRUE(readerIdleAndBarGone(harness));
    EXPECT_EQ(window.tree()->topLevelTitles(), QStringList{u"LONG.CSV"_s});
    EXPECT_EQ(window.logs().current(), nullptr);
    EXPECT_TRUE(window.tree()->selectedTitle().isEmpty());
    ASSERT_TRUE(window.logs().find(u"LONG.CSV"_s));
    EXPECT_FALSE(window.logs().find(u"LONG.CSV"_s)->isLoaded());

    harness.reader.worker().setPieceHook(nullptr);
    window.tree()->selectTitle(u"LONG.CSV"_s);
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return tableHasRows(window, rows); }));
    EXPECT_EQ(window.logs().current()->title(), u"LONG.CSV"_s);
}

// Another log chosen while a file's text is parsed: the parse is given up, the other log is
// shown, and the file's item stays, to be loaded in full when it is chosen again.
TEST(MainWindowLoad, AnotherLogChosenWhileParsingTakesThePlaceOfTheParse) {
    MainWindowHarness harness(Language::kEnglish);
    MainWindow& window = *harness.window;
    ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
    const QByteArray bytes = longCsv(5'000'000);
    const int rows = int(bytes.count('\n')) - 1;
    bool parseWasOn = false;
    actWhenParsedPartWay(harness, bytes.size(), [&] {
        parseWasOn =
            window.clientArea()->isCancelShown() && harness.reader.logBeingRead() == nullptr;
        window.tree()->selectTitle(u"QM-05_SAMPLE.CSV"_s);
    });
    harness.chosenFile = writeFile(harness.folder, u"LONG.CSV"_s, bytes);
    window.runCommand(ID_FILE_OPEN);
    ASSERT_TRUE(readerIdleAndBarGone(harness));
    QCoreApplication::processEvents();
    EXPECT_TRUE(parseWasOn);
    EXPECT_EQ(window.tree()->topLevelTitles(), (QStringList{u"QM-05_SAMPLE.CSV"_s, u"LONG.CSV"_s}));
    ASSERT_TRUE(window.logs().current());
    EXPECT_EQ(window.logs().current()->title(), u"QM-05_SAMPLE.CSV"_s);
    EXPECT_TRUE(tableHasRows(window, kSampleRows));
    const Log* given = window.logs().find(u"LONG.CSV"_s);
    ASSERT_TRUE(given);
    EXPECT_FALSE(given->isLoaded());
    EXPECT_EQ(given->rowCount(), 0);
    EXPECT_EQ(given->rawSize(), 0);
    EXPECT_FALSE(window.clientArea()->isCancelShown());
    EXPECT_TRUE(harness.boxes.empty());

    window.tree()->selectTitle(u"LONG.CSV"_s);
    ASSERT_TRUE(MainWindowHarness::waitFor([&] { return tableHasRows(window, rows); }));
    const Log* loaded = window.logs().current();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title(), u"LONG.CSV"_s);
    EXPECT_TRUE(loaded->isLoaded());
    EXPECT_EQ(loaded->rowCount(), rows);
    EXPECT_EQ(loaded->rawSize(), bytes.size());
    EXPECT_FALSE(window.clientArea()->isCancelShown());
}

// A file that is written to while it loads gives the load error with the reason, and leaves an
// empty log of its title; the log shown before is still there.
TEST(MainWindowLoad, FileThatChangesWhileItLoadsSaysSo) {
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        MainWindowHarness harness(lang);
        MainWindow& window = *harness.window;
        ASSERT_TRUE(openAndWait(harness, kSample, kSampleRows));
        harness.boxes.clear();
        const QString path = writeFile(harness.folder, u"LONG.CSV"_s, longCsv());
        harness.reader.worker().setPieceHook([path](std::int64_t bytesRead) {
            if (bytesRead == 1'000)
                FileChanges::apply(FileChanges::Change::Appended, path);
        });
        harness.chosenFile = path;
        window.runCommand(ID_FILE_OPEN);
        ASSERT_TRUE(MainWindowHarness::waitFor([&] { return !harness.boxes.empty(); }));
        const QString reason = lang == Language::kEnglish
                                   ? u"The file changed while it was being read. Open it again "
                                     u"once it is no longer written to."_s
                                   : u"读取过程中文件被修改。请在文件写入完成后重新打开。"_s;
        EXPECT_EQ(harness.boxes[0].text,
                  LogFiles::csvInvalidMessage(u"LONG.CSV"_s, lang) + u'\n' + reason);
        EXPECT_EQ(harness.boxes[0].caption, LogFiles::csvInvalidCaption(lang));
        EXPECT_EQ(messageLine(window), messageText(MessageLine::LoadError, lang));
        EXPECT_FALSE(window.clientArea()->isCancelShown());
        const Log* log = window.logs().current();
        ASSERT_TRUE(log);
        EXPECT_EQ(log->title(), u"LONG.CSV"_s);
        EXPECT_EQ(log->rowCount(), 0);
        EXPECT_EQ(window.logs().find(u"QM-05_SAMPLE.CSV"_s)->rowCount(), kSampleRows);
    }
}
