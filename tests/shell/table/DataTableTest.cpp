/*
 * Checks the data table against logs loaded from a sample file or built from text: headers,
 * widths, cells, row count, selection, header clicks, the range commands and the colours. A test
 * owns its log and hands the table a plain pointer with fill, after which the table's model
 * answers from that log. Changes made to the log afterwards show in the cells at once, but the row
 * count follows only on updateRowCount, clearTable or another fill. One list of colour cases
 * serves both the test of the colour functions and the test of the drawn pixels.
 */
#include "shell/table/DataTable.h"

#include "../../logdata/CsvTestLog.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "shell/table/LogTableColours.h"

#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// Colours in failure messages as red, green, blue.
static void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace {

// The sample: 40 rows of a QM-05 (temperature, humidity), alarm limits 30/10 and 80/20.
// Row 7 has no temperature ("N/A"); row 18 is 30.0, exactly the temperature's high limit; row 17
// is 29.3 and row 19 has a humidity of 17.6, below its low limit.
constexpr int kSampleRows = 40;
constexpr int kNoAlarmRow = 17;
constexpr int kHighLimitRow = 18;
constexpr int kLowHumidityRow = 19;
// Columns 0 to 2 are the row number, date and time, so a channel's column is its index plus 3:
// channel 0 is column 3, channel 1 is column 4.
constexpr int kTemperatureColumn = 3;
constexpr int kHumidityColumn = 4;

// ASSERT macros cannot be used in a function that returns a value, so a failed load is reported
// here and the caller still gets an empty pointer.
std::unique_ptr<Log> sampleLog() {
    LogFiles::LoadResult loaded =
        LogFiles::load(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"), Language::kEnglish);
    EXPECT_TRUE(loaded.log) << loaded.error.toStdString();
    // The pointer is a member of a local, which a return does not move by itself, and a unique_ptr
    // cannot be copied.
    return std::move(loaded.log);
}

// The minute is padded to two digits, so 7 gives 08:07:00; it has to stay below 60 to remain a
// time.
QString csvRow(int minute) {
    return u"2024-03-05,08:%1:00,24.0,46.0\r\n"_s.arg(minute, 2, 10, QChar(u'0'));
}

// Writing at offset rawSize puts the bytes directly behind those already there. Latin-1 gives one
// byte per character, so the text must keep to that character set.
void appendText(Log& log, const QString& text) {
    const QByteArray bytes = text.toLatin1();
    log.putBytes(log.rawSize(), bytes.size(), bytes.constData());
}

// A log as the live download grows it: the header and the first rows, parsed as they arrive.
std::unique_ptr<Log> liveLog(int rows) {
    auto log = std::make_unique<Log>();
    appendText(*log, u"Date,Time,T.(C),H.(%)\r\n"_s);
    for (int r = 0; r < rows; ++r)
        appendText(*log, csvRow(r));
    // This first parse, which meets the header line, passes true; growLiveLog passes false for the
    // later parses of the same log.
    CsvParser::parse(*log, true, BufferEnd::Growing);
    return log;
}

// The minutes go on from the rows already parsed: a log of 2 rows grown by 28 gets minutes 2 to
// 29, so row 29 reads 08:29:00.
void growLiveLog(Log& log, int moreRows) {
    const int first = log.rowCount();
    for (int r = first; r < first + moreRows; ++r)
        appendText(log, csvRow(r));
    CsvParser::parse(log, false, BufferEnd::Growing);
}

// The language is global state, so it is set to English before each test and put back after it; a
// test may switch it freely. The table is new for each test.
class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Language::setIndex(Language::kEnglish);
        // A face narrow enough for the table's own column widths.
        QFont narrow(u"DejaVu Sans"_s);
        narrow.setPixelSize(8);
        // The font has to be set before the first fill, because new columns are given widths that
        // depend on it.
        table.setFont(narrow);
    }
    void TearDown() override { Language::setIndex(Language::kEnglish); }

    void showTable(int width = 420, int height = 300) {
        table.resize(width, height);
        table.show();
        // Visible rectangles, scrolling and clicks need a window that is really laid out. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    QStringList headers() const {
        QStringList result;
        for (int k = 0; k < table.model()->columnCount(); ++k)
            result.append(table.model()->headerData(k, Qt::Horizontal).toString());
        return result;
    }
    std::vector<int> columnWidths() const {
        std::vector<int> result;
        for (int k = 0; k < table.model()->columnCount(); ++k)
            result.push_back(table.columnWidth(k));
        return result;
    }
    QString cell(int row, int column) const {
        return table.model()->index(row, column).data().toString();
    }
    // The cell must lie wholly inside the viewport, so a row cut off at the edge does not count. A
    // row the model does not have gives an empty rectangle and is not in view either.
    bool rowInView(int row) const {
        const QRect rect = table.visualRect(table.model()->index(row, 0));
        return !rect.isEmpty() && table.viewport()->rect().contains(rect);
    }
    void clickHeader(int column) {
        QHeaderView* header = table.horizontalHeader();
        // Ten pixels inside the section keeps the click off its border, where a press would start
        // a resize instead. The position is in viewport coordinates, so the click goes to the
        // header's viewport.
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    ::DataTable table;
};

TEST_F(DataTableTest, HeadersAreReadAgainInTheLanguageOfEachFill) {
    auto log = sampleLog();
    // English comes twice so that the way back is tested too: texts kept from an earlier fill
    // would show in the second or third case.
    const std::vector<std::pair<int, QStringList>> cases = {
        {Language::kEnglish, {u"No"_s, u"Date"_s, u"Time"_s, u"Temp[C]"_s, u"Humid[%]"_s}},
        {Language::kChinese, {u"序号"_s, u"日期"_s, u"时间"_s, u"温度[℃]"_s, u"湿度[%]"_s}},
        {Language::kEnglish, {u"No"_s, u"Date"_s, u"Time"_s, u"Temp[C]"_s, u"Humid[%]"_s}},
    };
    for (const auto& [lang, expected] : cases) {
        Language::setIndex(lang);
        table.fill(log.get());
        EXPECT_EQ(headers(), expected) << "lang " << lang;
        EXPECT_EQ(table.model()->rowCount(), kSampleRows);
    }
}

TEST_F(DataTableTest, NewColumnsGetTheDefaultWidthsAndKeptOnesKeepTheirs) {
    auto log = sampleLog();
    table.fill(log.get());
    EXPECT_EQ(columnWidths(), (std::vector<int>{40, 70, 70, 70, 70}));
    // A width that is not a default shows whether the next fill leaves existing columns alone.
    table.setColumnWidth(2, 123);
    table.fill(log.get());
    EXPECT_EQ(columnWidths(), (std::vector<int>{40, 70, 123, 70, 70}));
    // A wide face widens new columns until a row number of five digits and a date fit.
    QFont wide(u"DejaVu Sans"_s);
    wide.setPixelSize(20);
    table.setFont(wide);
    // Without this the fill would keep the five existing columns at their old widths, and the wide
    // font would have no effect.
    table.clearTable();
    table.fill(log.get());
    const QFontMetrics metrics(wide);
    EXPECT_GT(table.columnWidth(0), metrics.horizontalAdvance(u"00000"_s) + 5);
    EXPECT_GT(table.columnWidth(1), metrics.horizontalAdvance(u"2024-03-05"_s) + 5);
}

TEST_F(DataTableTest, CellsComeFromTheLogInTheCurrentLanguage) {
    auto log = sampleLog();
    table.fill(log.get());
    EXPECT_EQ(cell(0, 0), u"1"_s);
    EXPECT_EQ(cell(7, 1), u"2024-03-05"_s);
    // The sample's rows are five minutes apart from 08:00, so row 7 is at 08:35.
    EXPECT_EQ(cell(7, 2), u"08:35:00"_s);
    EXPECT_EQ(cell(7, 3), u"N/A"_s);
    // There is no refill here: the cell's text is made when it is asked for, so the switch alone
    // changes it.
    Language::setIndex(Language::kChinese);
    EXPECT_EQ(cell(7, 3), u"不可用"_s);
}

TEST_F(DataTableTest, WithoutALogTheTableIsEmptyAndIgnoresItsCommands) {
    auto log = sampleLog();
    table.fill(log.get());
    table.fill(nullptr);
    EXPECT_EQ(table.model()->rowCount(), 0);
    EXPECT_EQ(table.model()->columnCount(), 0);
    EXPECT_EQ(table.log(), nullptr);
    // Created after the fills, so that it counts only what the three calls below would emit.
    QSignalSpy ranges(&table, &DataTable::statisticsRangeChanged);
    table.updateRowCount();
    table.select(3);
    table.runContextCommand(DataTable::SetStatisticsStart);
    EXPECT_EQ(table.model()->rowCount(), 0);
    EXPECT_EQ(table.firstSelectedRow(), -1);
    EXPECT_EQ(ranges.count(), 0);
}

// The main window empties the log's rows before it refills the table: until it clears the
// table, the item count stays and the rows that are gone show nothing.
TEST_F(DataTableTest, ItemCountIsKeptUntilTheTableIsCleared) {
    auto log = sampleLog();
    showTable();
    table.fill(log.get());
    log->markNotLoaded();
    EXPECT_EQ(table.model()->rowCount(), kSampleRows);
    EXPECT_EQ(cell(5, 1), QString());
    // Painting while the count still says 40 and the log has no rows must not reach for rows that
    // are gone.
    table.grab();
    table.clearTable();
    EXPECT_EQ(table.model()->rowCount(), 0);
    EXPECT_EQ(table.model()->columnCount(), 0);
    // Unlike fill(nullptr), clearing keeps the log, which is what lets a later updateRowCount
    // bring the table back.
    EXPECT_EQ(table.log(), log.get());
}

TEST_F(DataTableTest, LiveRowsAreCountedAndTheLastOneIsShown) {
    auto log = liveLog(2);
    // Thirty rows of 8 pixel text cannot fit into 200 pixels, so the last row is in view only if
    // the table scrolled to it.
    showTable(420, 200);
    table.fill(log.get());
    // This width must survive updateRowCount, which adds rows to existing columns without setting
    // them up again.
    table.setColumnWidth(1, 111);
    growLiveLog(*log, 28);
    ASSERT_EQ(log->rowCount(), 30);
    table.updateRowCount();
    EXPECT_EQ(table.model()->rowCount(), 30);
    EXPECT_EQ(table.columnWidth(1), 111);
    EXPECT_TRUE(rowInView(29));
    EXPECT_EQ(cell(29, 2), u"08:29:00"_s);
    // The first block after the views were cleared brings the columns back.
    table.clearTable();
    table.updateRowCount();
    EXPECT_EQ(columnWidths(), (std::vector<int>{40, 70, 70, 70, 70}));
    EXPECT_EQ(table.model()->rowCount(), 30);
}

TEST_F(DataTableTest, SelectLeavesOnlyTheRowGivenSelected) {
    auto log = sampleLog();
    showTable();
    table.fill(log.get());
    // With all 40 rows selected first, select has to drop the others and not just add its own row.
    table.selectAll();
    table.select(35);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table.firstSelectedRow(), 35);
    EXPECT_TRUE(rowInView(35));
    // A row of -1 clears the selection.
    table.select(-1);
    EXPECT_EQ(table.firstSelectedRow(), -1);
}

// Column, and the channel whose shown flag a click flips (none for the other columns).
struct HeaderClickCase {
    int column;
    std::optional<int> channel;
};

TEST_F(DataTableTest, HeaderClickFlipsOnlyAChannelOfTheModel) {
    auto log = sampleLog();
    showTable();
    table.fill(log.get());
    const std::vector<HeaderClickCase> cases = {
        {0, {}}, {1, {}}, {2, {}}, {kTemperatureColumn, 0}, {kHumidityColumn, 1}};
    for (const HeaderClickCase& c : cases) {
        table.select(5);
        // A new spy for each case starts again at a count of 0.
        QSignalSpy toggled(&table, &DataTable::channelToggled);
        clickHeader(c.column);
        // An empty optional is unequal to any number, so for columns 0 to 2 both flags are
        // expected to stay true. For the temperature column the channel is 0: isShown(0) must be
        // false and isShown(1) true.
        EXPECT_EQ(log->isShown(0), c.channel != 0) << "column " << c.column;
        EXPECT_EQ(log->isShown(1), c.channel != 1) << "column " << c.column;
        // This has to stop the test on a wrong count, since the first signal is read below.
        ASSERT_EQ(toggled.count(), c.channel ? 1 : 0) << "column " << c.column;
        if (c.channel) {
            EXPECT_EQ(toggled.at(0).at(0).toInt(), *c.channel);
        }
        // A click on a header would by default select the whole column; the row selected before
        // must stay the only one.
        EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1) << "column " << c.column;
        EXPECT_EQ(table.firstSelectedRow(), 5) << "column " << c.column;
        EXPECT_EQ(log->rangeStart(), 0);
        // The second click restores the flag, which the next case relies on because all cases
        // share one log.
        clickHeader(c.column);
        EXPECT_TRUE(log->isShown(0) && log->isShown(1)) << "a second click on " << c.column;
    }
}

TEST_F(DataTableTest, ContextMenuOffersTheRangeCommandsInTheCurrentLanguage) {
    const std::vector<std::pair<int, QStringList>> cases = {
        {Language::kEnglish,
         {u"3 Goto Statistics Start"_s, u"4 Goto Statistics Stop"_s, u"-"_s,
          u"1 Set Statistics Start"_s, u"2 Set Statistics Stop"_s}},
        {Language::kChinese,
         {u"3 转到统计开始"_s, u"4 转到统计结束"_s, u"-"_s, u"1 设置为统计开始"_s,
          u"2 设置为统计结束"_s}},
    };
    for (const auto& [lang, expected] : cases) {
        Language::setIndex(lang);
        QStringList items;
        // The caller owns the menu, and its actions live only as long as it does, so they are read
        // inside the loop.
        const std::unique_ptr<QMenu> menu = table.contextMenu();
        for (const QAction* action : menu->actions())
            items.append(action->isSeparator()
                             ? u"-"_s
                             : QString::number(action->data().toInt()) + u' ' + action->text());
        EXPECT_EQ(items, expected) << "lang " << lang;
    }
}

struct RangeCase {
    DataTable::ContextCommand command;
    int selectedRow;
    int start;
    int end;
};

TEST_F(DataTableTest, SettingARangeEndAtTheSelectedRowComputesTheStatistics) {
    // Setting one end leaves the other at its default: start 12 runs to the last row, 39, and stop
    // 20 runs from row 0.
    const std::vector<RangeCase> cases = {
        {DataTable::SetStatisticsStart, 12, 12, kSampleRows - 1},
        {DataTable::SetStatisticsStop, 20, 0, 20},
    };
    for (const RangeCase& c : cases) {
        // Each case needs a fresh log, or the start set at 12 would still hold when the stop is
        // tested.
        auto log = sampleLog();
        table.fill(log.get());
        // Taken before the range changes. At least one of the two texts must differ afterwards,
        // which shows that the statistics were computed again for the narrower range.
        const QStringList wholeLog{log->minimumText(0), log->maximumText(0)};
        QSignalSpy ranges(&table, &DataTable::statisticsRangeChanged);
        table.select(c.selectedRow);
        table.runContextCommand(c.command);
        EXPECT_EQ(log->rangeStart(), c.start);
        // The end is asked for as effective because an end that was never set is stored as -1 and
        // stands for the last row.
        EXPECT_EQ(log->effectiveRangeEnd(), c.end);
        EXPECT_NE((QStringList{log->minimumText(0), log->maximumText(0)}), wholeLog);
        EXPECT_EQ(ranges.count(), 1);
    }
}

TEST_F(DataTableTest, RangeCommandsWithoutASelectedRowDoNothing) {
    auto log = sampleLog();
    table.fill(log.get());
    // A fill selects no row, so both commands run here without one and the range must keep its
    // defaults, 0 and -1.
    QSignalSpy ranges(&table, &DataTable::statisticsRangeChanged);
    table.runContextCommand(DataTable::SetStatisticsStart);
    table.runContextCommand(DataTable::SetStatisticsStop);
    EXPECT_EQ(log->rangeStart(), 0);
    EXPECT_EQ(log->rangeEnd(), -1);
    EXPECT_EQ(ranges.count(), 0);
}

TEST_F(DataTableTest, GotoCommandsBringTheRangeEndsIntoView) {
    auto log = sampleLog();
    log->setRangeStart(2);
    log->setRangeEnd(37);
    showTable(420, 150);
    table.fill(log.get());
    // Starting from the bottom puts row 2 out of view, so the first command has to scroll. Rows 2
    // to 37 are too many for 150 pixels, so the second has to scroll back down.
    table.scrollToBottom();
    ASSERT_FALSE(rowInView(2));
    table.runContextCommand(DataTable::GotoStatisticsStart);
    EXPECT_TRUE(rowInView(2));
    table.runContextCommand(DataTable::GotoStatisticsStop);
    EXPECT_TRUE(rowInView(37));
}

// Colours of a cell of the sample with the statistics range 15 to 20.
struct ColourCase {
    const char* what;
    int row;
    int column;
    bool highlighted;
    bool channelsShown;
    QColor background;
    QColor text;
};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(150, 150, 150);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRangeEnd(180, 200, 255);
const QColor kInRange(230, 235, 255);
// The range takes in rows 17 to 19, which hold the cells without and with alarms, and leaves out
// row 21, an alarm that must stay grey.
constexpr int kRangeStart = 15;
constexpr int kRangeStop = 20;

// The cases fix which rule wins. For the background, the highlight beats the range colours, and
// the two end rows differ from those between them. For the text, grey outside the range beats both
// the alarm and the highlight; inside it, white on a highlighted row beats red, and grey for a
// hidden channel beats red. A value equal to the high limit, 30.0 in row 18, already counts as an
// alarm.
const std::vector<ColourCase> kColourCases = {
    {"before the range", 14, 1, false, true, kWhite, kGrey},
    {"range start", 15, 1, false, true, kRangeEnd, kBlack},
    {"inside the range", 16, 1, false, true, kInRange, kBlack},
    {"range end", 20, 1, false, true, kRangeEnd, kBlack},
    {"after the range, even an alarm", 21, kTemperatureColumn, false, true, kWhite, kGrey},
    {"no alarm", kNoAlarmRow, kTemperatureColumn, false, true, kInRange, kBlack},
    {"at the high limit", kHighLimitRow, kTemperatureColumn, false, true, kInRange, kRed},
    {"below the low limit", kLowHumidityRow, kHumidityColumn, false, true, kInRange, kRed},
    {"alarm of a hidden channel", kHighLimitRow, kTemperatureColumn, false, false, kInRange, kGrey},
    {"number column of hidden channels", kHighLimitRow, 0, false, false, kInRange, kBlack},
    {"time column of hidden channels", kHighLimitRow, 2, false, false, kInRange, kBlack},
    {"highlighted alarm", kHighLimitRow, kTemperatureColumn, true, true, kBlue, kWhite},
    {"highlighted before the range", 14, 1, true, true, kBlue, kGrey},
};

std::unique_ptr<Log> sampleWithRange() {
    auto log = sampleLog();
    log->setRangeStart(kRangeStart);
    log->setRangeEnd(kRangeStop);
    return log;
}

void showChannels(Log& log, bool shown) {
    for (int k = 0; k < log.modelChannelCount(); ++k)
        log.setShown(k, shown);
}

TEST(DataTableColours, RangeSelectionAndAlarmsColourTheCells) {
    auto log = sampleWithRange();
    for (const ColourCase& c : kColourCases) {
        // Set for every case, because the cases share one log and would otherwise inherit the
        // flags of the case before.
        showChannels(*log, c.channelsShown);
        EXPECT_EQ(LogTableColours::rowBackground(log.get(), c.row, c.highlighted), c.background)
            << c.what;
        EXPECT_EQ(LogTableColours::cellTextColour(log.get(), c.row, c.column, c.highlighted),
                  c.text)
            << c.what;
    }
}

TEST(DataTableColours, ColumnsThatAreNoChannelOfTheModelStayBlack) {
    // Without a model row no column is a channel, even when its flag says hidden.
    auto noModel = parsedLog("Date,Time,T.(C)\r\n2024-03-05,10:00:00,1\r\n");
    // The raw flag is set to hidden so that black text shows the flag was not followed.
    noModel->setShownFlag(0, false);
    EXPECT_EQ(LogTableColours::cellTextColour(noModel.get(), 0, kTemperatureColumn, false), kBlack);
    EXPECT_EQ(LogTableColours::cellTextColour(nullptr, 0, kTemperatureColumn, false), kBlack);
    EXPECT_EQ(LogTableColours::rowBackground(nullptr, 0, false), kWhite);
}

bool imageHas(const QImage& image, const QRect& rect, const QColor& colour) {
    // The bounds are inclusive, as QRect's bottom and right are the last row and column inside it.
    // The colour must match exactly; a blended shade does not count.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The same cases as drawn: the background in the cell's left margin, the text colour on some
// pixel of the text (drawn without antialiasing, so its pixels have the pen's colour).
TEST_F(DataTableTest, DrawnCellsHaveTheirColours) {
    auto log = sampleWithRange();
    QFont pinned(u"DejaVu Sans"_s);
    pinned.setPixelSize(12);
    pinned.setStyleStrategy(QFont::NoAntialias);
    table.setFont(pinned);
    showTable(420, 300);
    table.fill(log.get());
    // Row 13 goes to the top so that rows 14 to 21, the ones the cases use, are all in view
    // without further scrolling.
    table.scrollTo(table.model()->index(kRangeStart - 2, 0), QAbstractItemView::PositionAtTop);
    for (const ColourCase& c : kColourCases) {
        showChannels(*log, c.channelsShown);
        table.select(c.highlighted ? c.row : -1);
        // Without focus, the view draws no focus frame that could add its own pixels to the cell.
        table.clearFocus();
        // The viewport is grabbed rather than the table because visualRect gives viewport
        // coordinates, which then serve as image coordinates.
        const QImage image = table.viewport()->grab().toImage();
        const QRect cellRect = table.visualRect(table.model()->index(c.row, c.column));
        ASSERT_TRUE(table.viewport()->rect().contains(cellRect)) << c.what;
        EXPECT_EQ(image.pixelColor(cellRect.topLeft() + QPoint(2, 1)), c.background) << c.what;
        EXPECT_TRUE(imageHas(image, cellRect, c.text)) << c.what;
        // The right edge moves in until a strip 5 pixels wide is left: for a width of 70 it moves
        // by 65. No text pixel may lie in that strip, where the background was sampled.
        EXPECT_FALSE(imageHas(image, cellRect.adjusted(0, 0, -(cellRect.width() - 5), 0), c.text))
            << c.what << ": the text keeps off the left margin";
    }
}

} // namespace
