/*
 * Checks the printed report from its measured layout down to the file the printer writes. A report
 * is built on a log, measured for a page rectangle, and only then drawn or printed, since drawing
 * and page ranges read the layout that measure() leaves behind. Some tests draw a page into an
 * image and count cells by their fill colour, others compare layout figures and confirmation
 * texts, and the last ones print to PDF, including prints that fail. Pages run in the order
 * summary, data table, chart.
 */
#include "reports/print/PrintedReport.h"

#include "../../PdfPageCount.h"
#include "../../logdata/ScopedFileSizeLimit.h"
#include "PrintTestLog.h"
#include "logdata/values/TextTables.h"
#include "reports/print/PrintPageGeometry.h"
#include "reports/print/PrintParts.h"
#include "reports/print/PrintedGraph.h"
#include "reports/print/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Counts the pages it is asked to draw the chart on.
class CountingGraph : public PrintedGraph {
public:
    void drawGraph(QPainter& painter, const QRect& area) override {
        ++calls;
        lastArea = area;
        // The plain fill puts something on the page, while the recorded area is what the test
        // compares.
        painter.fillRect(area, Qt::blue);
    }
    int calls = 0;
    QRect lastArea;
};

// Cells are found by exact comparison with this colour, so it has to equal the fill the report
// paints behind row numbers.
const QColor kNumberFill(230, 232, 255);

// A page drawn at one pixel per logical unit.
QImage pageImage(const PrintedReport& report, int page) {
    // The layout must have been measured before this. The image starts at 0, 0 and the painter is
    // not scaled, so layout coordinates serve directly as pixel positions, with 60 pixels to spare
    // on the right and at the bottom.
    const QRect units = report.layout().page;
    QImage image(units.right() + 60, units.bottom() + 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report.drawPage(painter, page);
    return image;
}

// The runs of the row number fill down the column at x: one per table row.
int numberCellsAt(const QImage& image, int x) {
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool filled = image.pixelColor(x, y) == kNumberFill;
        // A run is counted on its first filled pixel only. Neighbouring cells need a pixel of
        // another colour between them, and x has to miss the digits, which would break one cell
        // into two runs.
        runs += filled && !inside;
        inside = filled;
    }
    return runs;
}

const QColor kMissingFill(220, 220, 220);

// The grey cells of missing readings down the table: the count most columns of pixels that
// cross any of them give (a column through a letter crosses a cell twice or not at all, one
// elsewhere on the page may cross a grey edge). Runs of a few pixels are no cells.
int missingCellsDownTheTable(const QImage& image) {
    // The shortest run of grey pixels, from top to bottom, that counts as a cell.
    constexpr int kShortestCell = 8;
    std::map<int, int> columnsByCells;
    for (int x = 0; x < image.width(); ++x) {
        int cells = 0;
        int run = 0;
        // The loop goes one step past the last row so that a run reaching the bottom edge is
        // closed and counted too. The height is tested first, so no pixel outside the image is
        // read.
        for (int y = 0; y <= image.height(); ++y) {
            if (y < image.height() && image.pixelColor(x, y) == kMissingFill) {
                ++run;
                continue;
            }
            cells += run >= kShortestCell;
            run = 0;
        }
        if (cells > 0)
            ++columnsByCells[cells];
    }
    // Picks the cell count that the largest number of columns agree on. If 40 columns cross 3
    // cells and 5 columns cross 4, the answer is 3; on a tie the smaller count wins, as the map is
    // in ascending order.
    const auto most =
        std::max_element(columnsByCells.begin(), columnsByCells.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // A page without such cells leaves the map empty, and the result is 0.
    return most == columnsByCells.end() ? 0 : most->first;
}

// A QM-05 log whose humidity column holds these texts, rows one minute apart.
std::unique_ptr<Log> humidityLog(const std::vector<std::string>& humidity) {
    std::string csv = "Date,Time,T.(C),H.(%)\r\n";
    for (size_t i = 0; i < humidity.size(); ++i)
        csv += "2024-03-01,00:0" + std::to_string(i) + ":00,20.5," + humidity[i] + "\r\n";
    // With the alarm limits off, no reading can be in alarm, which leaves missing readings as the
    // reason for a special fill.
    csv += "Model,QM-05\r\nAlarm Max.,,OFF,OFF\r\nAlarm Min.,,OFF,OFF\r\n";
    auto log = std::make_unique<Log>();
    log->putBytes(0, int64_t(csv.size()), csv.data());
    CsvParser::parse(*log, true, BufferEnd::Complete);
    log->computeStatistics();
    return log;
}

} // namespace

// Every cell without a reading is grey, whatever the logger wrote there (or left empty).
TEST(PrintedReportTest, CellsWithoutAReadingAreGrey) {
    // Three of the six texts are no readings: "N/A", the empty one and "Error".
    const auto log = humidityLog({"N/A", "45", "", "46", "Error", "47"});
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    report.measure(a4PageUnits());
    // Page 2 is the first page of the table, after a summary of one page.
    EXPECT_EQ(missingCellsDownTheTable(pageImage(report, 2)), 3);
}

TEST(PrintPageGeometryTest, PrintableRectangleKeepsClearOfTheUnprintableMargins) {
    struct Case {
        PrintMargins unprintable;
        QRect tenths;
        QRect units;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, QRect(150, 250, 1800, 2470), QRect(60, 100, 720, 988)},
        {{200, 100, 50, 300}, QRect(200, 250, 1750, 2420), QRect(80, 100, 700, 968)},
    };
    for (const Case& c : cases) {
        // On each side the larger of the start margin and the unprintable margin counts. In the
        // second case the left side takes 200 over 150 and the bottom 300 over 250, while top and
        // right keep their start margins: 2100 − 200 − 150 = 1750 wide and 2970 − 250 − 300 = 2420
        // high.
        const QRect tenths = PrintPageGeometry::printableTenths(
            QSize(2100, 2970), PrintPageGeometry::kStartMargins, c.unprintable);
        EXPECT_EQ(tenths, c.tenths);
        // One logical unit is 2.5 tenths of a millimetre, so 150 tenths become 60 units and 1800
        // become 720.
        EXPECT_EQ(PrintPageGeometry::toUnits(tenths), c.units);
    }
}

TEST(PrintedReportTest, SummaryThatDoesNotFitTakesTwoPagesAndTheConfirmationSaysSo) {
    const auto shortNote = printTestLog(20, u"Checked."_s);
    PrintedReport one(*shortNote, Language::kEnglish, printTestFonts(), nullptr);
    EXPECT_EQ(one.measure(a4PageUnits()).summaryPages, 1);

    QString longNote;
    // 400 words of five characters, 2000 in all, are more than the first summary page can take.
    for (int i = 0; i < 400; ++i)
        longNote += u"word "_s;
    const auto log = printTestLog(20, longNote);
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout& layout = report.measure(a4PageUnits());
    EXPECT_EQ(layout.summaryPages, 2);
    // The page setup that follows the first one starts at page 2, and the chart comes after both
    // summary pages and the whole table.
    EXPECT_EQ(layout.firstSetupPage, 2);
    EXPECT_EQ(layout.graphPage(), 2 + layout.dataPages + 1);
    EXPECT_EQ(PrintParts::only(PrintParts::Part::Summary).confirmation(layout, Language::kEnglish),
              u"Print report below:\nSummary 2 pages\n\nTotal to print 2 pages"_s);
    EXPECT_EQ(PrintParts::only(PrintParts::Part::Summary).pageRange(layout), (PageRange{1, 2}));
}

TEST(PrintedReportTest, ConfirmationNamesEveryPartInBothLanguages) {
    const auto log = printTestLog(20);
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout& layout = report.measure(a4PageUnits());
    // The texts below use the singular for the table, so they hold only if its rows fit on one
    // page.
    ASSERT_EQ(layout.dataPages, 1);
    EXPECT_EQ(PrintParts::all().confirmation(layout, Language::kEnglish),
              u"Print report below:\nSummary 1 page\nData Table 1 page\nLog Chart 1 page\n\n"
              u"Total to print 3 pages"_s);
    EXPECT_EQ(PrintParts::all().confirmation(layout, Language::kChinese),
              u"打印如下内容\n概述 1 页\n数据表 1 页\n记录图表 1 页\n\n总共打印 3 页"_s);
}

TEST(PrintedReportTest, OneRowMoreThanAPageHoldsNeedsASecondPageWithThatRow) {
    // The capacity of a page depends on fonts and page size, so it is measured on a small log
    // first and not written down as a number.
    const auto probe = printTestLog(2);
    PrintedReport measured(*probe, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout& probeLayout = measured.measure(a4PageUnits());
    const int perPage = probeLayout.groupsPerPage * probeLayout.rowsPerGroup;
    // The checks on the last group and on the empty second group need at least two groups side by
    // side.
    ASSERT_GT(probeLayout.groupsPerPage, 1);

    // A longer log whose statistics range holds one row more than a page.
    const auto log = printTestLog(perPage + 40);
    // Both ends of the range belong to it: rows 20 to 20 + perPage are perPage + 1 rows. The 40
    // extra rows of the log leave room on both sides, so a table that ignored the range would show
    // up in the counts.
    log->setRangeStart(20);
    log->setRangeEnd(20 + perPage);
    // The statistics are computed again after the range is set and before the report measures, as
    // the table follows the statistics range.
    log->computeStatistics();
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout& layout = report.measure(a4PageUnits());
    // The longer log must give the same capacity as the probe, or the range would not be one row
    // too long.
    ASSERT_EQ(layout.groupsPerPage * layout.rowsPerGroup, perPage);
    EXPECT_EQ(layout.dataPages, 2);
    // One summary page, two table pages and the chart.
    EXPECT_EQ(layout.pageCount(), 4);
    EXPECT_EQ(PrintParts::only(PrintParts::Part::Data).pageRange(layout), (PageRange{2, 3}));

    // Three units into the group falls on the number cell's fill, to the left of its digits; every
    // further group lies one pitch to the right.
    const int firstGroupX = layout.page.left() + 3;
    const int lastGroupX = firstGroupX + (layout.groupsPerPage - 1) * layout.groupPitch;
    const QImage full = pageImage(report, 2);
    EXPECT_EQ(numberCellsAt(full, firstGroupX), layout.rowsPerGroup);
    EXPECT_EQ(numberCellsAt(full, lastGroupX), layout.rowsPerGroup);
    const QImage second = pageImage(report, 3);
    // The row left over stands alone at the top of the first group, and the second group of that
    // page stays empty.
    EXPECT_EQ(numberCellsAt(second, firstGroupX), 1);
    EXPECT_EQ(numberCellsAt(second, firstGroupX + layout.groupPitch), 0);
}

TEST(PrintedReportTest, HiddenChannelIsLeftOutOfTheTable) {
    const auto log = printTestLog(20);
    PrintedReport shown(*log, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout both = shown.measure(a4PageUnits());
    EXPECT_EQ(both.logColumns, (std::vector<int>{0, 1, 2, 3}));

    // Flag 0 belongs to the first channel, which is log column 2, because columns 0 and 1 hold
    // date and time.
    log->setShownFlag(0, false);
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    const PrintedLayout& layout = report.measure(a4PageUnits());
    EXPECT_EQ(layout.logColumns, (std::vector<int>{0, 1, 3}));
    // There is one width more than there are log columns, since the row number takes a column as
    // well.
    EXPECT_EQ(layout.columnWidths.size(), 4u);
    EXPECT_LT(layout.groupWidth, both.groupWidth);
}

TEST(PrintedReportTest, PrintingOnlyTheGraphPrintsExactlyTheLastPage) {
    QTemporaryDir dir;
    const auto log = printTestLog(300);
    CountingGraph graph;
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), &graph);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"graph.pdf"_s));
    // The page size is set before pageUnits() asks the printer for it, because the printable
    // rectangle is worked out from it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    const PrintedLayout& layout =
        report.measure(ReportPrinter::pageUnits(printer, PrintPageGeometry::kStartMargins));
    ASSERT_GT(layout.dataPages, 0);
    EXPECT_EQ(layout.page, QRect(60, 100, 720, 988));

    const PageRange range = PrintParts::only(PrintParts::Part::Graph).pageRange(layout);
    // The chart is the last page, so its range starts and ends at the page count.
    EXPECT_EQ(range, (PageRange{layout.pageCount(), layout.pageCount()}));
    const ReportPrinter::Outcome outcome = ReportPrinter::print(printer, report, range);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.printed, 1);
    // One call shows that the pages before the chart were skipped and not merely left out of the
    // count.
    EXPECT_EQ(graph.calls, 1);
    // The chart fills the page below the information block, to its bottom.
    EXPECT_EQ(graph.lastArea.left(), layout.page.left());
    EXPECT_EQ(graph.lastArea.right(), layout.page.right());
    EXPECT_EQ(graph.lastArea.bottom(), layout.page.bottom());
    EXPECT_GT(graph.lastArea.height(), layout.page.height() / 2);
    // Counts the pages in the finished file, so the result does not rest on what print() reports
    // alone.
    EXPECT_EQ(pdfPageCount(dir.filePath(u"graph.pdf"_s)), 1);
}

TEST(PrintedReportTest, PrintThatCannotStartReportsNothingPrinted) {
    const auto log = printTestLog(20);
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the output file cannot be created and printing ends before its
    // first page.
    printer.setOutputFileName(u"/nonexistent-folder/report.pdf"_s);
    report.measure(ReportPrinter::pageUnits(printer, PrintPageGeometry::kStartMargins));
    const ReportPrinter::Outcome outcome =
        ReportPrinter::print(printer, report, PrintParts::all().pageRange(report.layout()));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.printed, 0);
    // The system's reason follows: the folder for the file is not there.
    EXPECT_EQ(ReportPrinter::failureText(outcome, Language::kEnglish),
              u"The report could not be printed.\n"_s + QString::fromLocal8Bit(strerror(ENOENT)));
}

// A disk that takes 4 KiB: the pages that went into the temporary file are not the output's,
// the earlier file stays whole, nothing else is left, and the message says why, in both
// languages.
TEST(PrintedReportTest, APrintToAFullDiskKeepsTheEarlierFile) {
    QTemporaryDir folder;
    const QString out = folder.filePath(u"report.pdf"_s);
    {
        // The inner block closes the earlier file, so its text is on disk before the print starts.
        QFile earlier(out);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier report");
    }
    const auto log = printTestLog(200);
    PrintedReport report(*log, Language::kEnglish, printTestFonts(), nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    report.measure(ReportPrinter::pageUnits(printer, PrintPageGeometry::kStartMargins));
    // The limit lives only inside the lambda, around print(). It is lifted before the checks
    // below, so they and the test's own output are not held to 4096 bytes.
    const ReportPrinter::Outcome outcome = [&] {
        ScopedFileSizeLimit limit(4096);
        return ReportPrinter::print(printer, report, PrintParts::all().pageRange(report.layout()));
    }();
    EXPECT_FALSE(outcome.ok());
    // Tells a file that was begun but not completed from one that could not be started.
    EXPECT_EQ(outcome.fileFault, ReportPrinter::FileFault::Incomplete);
    EXPECT_TRUE(ReportPrinter::failureText(outcome, Language::kEnglish)
                    .endsWith(u"\nThe file was not written in full: the disk may be full."_s));
    EXPECT_TRUE(ReportPrinter::failureText(outcome, Language::kChinese)
                    .endsWith(u"\n文件没有完整写入：磁盘可能已满。"_s));
    // The pages go to a temporary file first, yet the printer has to name the caller's file again
    // afterwards, also when the print failed.
    EXPECT_EQ(printer.outputFileName(), out);
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an earlier report");
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"report.pdf"_s});
}
