// The main window's print commands and preview, with the page setup and print dialogs, the
// confirmation and the printer answered by the test: the printer writes a PDF file.
#include "../PdfPageCount.h"
#include "MainWindowHarness.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "reports/print/PrintedReport.h"
#include "shell/printing/MainPrinting.h"
#include "shell/printing/PrintPreview.h"
#include "shell/printing/PrintPreviewToolBar.h"
#include "shell/table/DataTable.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"
#include "ui/PrintDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace CommandId;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

// The window with the sample open; the dialogs print to a PDF file in the harness's folder.
class PrintWindow : public ::testing::Test {
protected:
    void SetUp() override {
        PrintDialogs::setInterceptor([this](PrintDialogs::Kind kind, QPrinter& printer) {
            dialogs.push_back(kind);
            if (kind == PrintDialogs::Kind::PageSetup) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setOutputFileName(outputFile);
                printer.setPageMargins(chosenMargins, QPageLayout::Millimeter);
            } else if (range.first > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(range.first, range.last);
            }
            return accept;
        });
        harness.chosenFile = kSample;
        window().runCommand(ID_FILE_OPEN);
        ASSERT_TRUE(MainWindowHarness::waitFor([this] {
            return window().table()->model() && window().table()->model()->rowCount() == 40 &&
                   !window().clientArea()->isProgressShown();
        }));
    }
    void TearDown() override { PrintDialogs::setInterceptor(nullptr); }

    MainWindow& window() { return *harness.window; }
    MainPrinting& printing() { return *window().printing(); }

    MainWindowHarness harness{Language::kEnglish};
    QString outputFile = harness.folder.filePath(u"printed.pdf"_s);
    std::vector<PrintDialogs::Kind> dialogs;
    QMarginsF chosenMargins{20, 25, 15, 25};
    PageRange range{0, 0};
    bool accept = true;
};

} // namespace

TEST_F(PrintWindow, PartCommandsConfirmTheirPagesAndPrintThem) {
    struct Case {
        int command;
        QString confirmation;
        int pages;
    };
    const Case cases[] = {
        {ID_PRINT_SUMMARY, u"Print report below:\nSummary 1 page\n\nTotal to print 1 page"_s, 1},
        {ID_PRINT_ALL,
         u"Print report below:\nSummary 1 page\nData Table 1 page\nLog Chart 1 page\n\n"
         u"Total to print 3 pages"_s,
         3},
        {ID_PRINT_GRAPH, u"Print report below:\nLog Chart 1 page\n\nTotal to print 1 page"_s, 1},
        // The preview's print button prints the parts last chosen.
        {ID_FILE_PRINT, u"Print report below:\nLog Chart 1 page\n\nTotal to print 1 page"_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        harness.boxes.clear();
        QFile::remove(outputFile);
        window().runCommand(c.command);
        ASSERT_EQ(harness.boxes.size(), 1u);
        EXPECT_EQ(harness.boxes[0].text, c.confirmation);
        EXPECT_EQ(harness.boxes[0].caption, u"Print Report"_s);
        EXPECT_EQ(harness.boxes[0].icon, MessageBoxes::Icon::Question);
        EXPECT_EQ(pdfPageCount(outputFile), c.pages);
    }
    // Page setup ran once, before the first print; its margins are kept.
    EXPECT_EQ(dialogs, std::vector<PrintDialogs::Kind>{PrintDialogs::Kind::PageSetup});
    EXPECT_EQ(printing().margins(), (PrintMargins{200, 250, 150, 250}));
}

TEST_F(PrintWindow, CancelledSetupOrConfirmationPrintsNothing) {
    accept = false;
    window().runCommand(ID_PRINT_ALL);
    EXPECT_TRUE(harness.boxes.empty());
    EXPECT_FALSE(printing().isPrinterChosen());

    accept = true;
    harness.answer = MessageBoxes::Answer::Cancel;
    window().runCommand(ID_PRINT_DATA);
    EXPECT_EQ(harness.boxes.size(), 1u);
    EXPECT_FALSE(QFile::exists(outputFile));
}

TEST_F(PrintWindow, SelectRangePrintsTheChosenPagesWithoutAsking) {
    range = {2, 9}; // past the end: pages 2 and 3
    window().runCommand(ID_PRINT_SELECT_RANGE);
    EXPECT_EQ(dialogs, (std::vector<PrintDialogs::Kind>{PrintDialogs::Kind::PageSetup,
                                                        PrintDialogs::Kind::Print}));
    EXPECT_TRUE(harness.boxes.empty());
    EXPECT_EQ(pdfPageCount(outputFile), 2);

    // Without a range the confirmation comes and every page prints.
    range = {0, 0};
    window().runCommand(ID_PRINT_SELECT_RANGE);
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(pdfPageCount(outputFile), 3);
}

TEST_F(PrintWindow, FailedPrintIsReported) {
    outputFile = u"/nonexistent-folder/printed.pdf"_s;
    window().runCommand(ID_PRINT_ALL);
    ASSERT_EQ(harness.boxes.size(), 2u);
    EXPECT_EQ(harness.boxes[1].text,
              u"The report could not be printed.\n"_s + QString::fromLocal8Bit(strerror(ENOENT)));
    EXPECT_EQ(harness.boxes[1].icon, MessageBoxes::Icon::Error);
}

// A print to a file never goes over the file the log was read from, also through a link.
TEST_F(PrintWindow, APrintToAFileNeverWritesOverTheLogsFile) {
    const QString log = harness.folder.filePath(u"LOG.CSV"_s);
    ASSERT_TRUE(QFile::copy(kSample, log));
    harness.chosenFile = log;
    window().runCommand(ID_FILE_OPEN);
    ASSERT_TRUE(MainWindowHarness::waitFor([this, &log] {
        return window().logs().current() && window().logs().current()->path() == log &&
               window().table()->model()->rowCount() == 40 &&
               !window().clientArea()->isProgressShown();
    }));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    outputFile = harness.folder.filePath(u"printed.pdf"_s);
    ASSERT_TRUE(QFile::link(log, outputFile));
    const QStringList files = QDir(harness.folder.path()).entryList(QDir::Files | QDir::Hidden);
    harness.boxes.clear();
    window().runCommand(ID_PRINT_ALL);
    ASSERT_EQ(harness.boxes.size(), 2u);
    EXPECT_EQ(harness.boxes[1].text, u"The report could not be printed.\nit is the file the log "
                                     u"was read from: choose another file name"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_TRUE(QFileInfo(outputFile).isSymLink());
    EXPECT_EQ(QDir(harness.folder.path()).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(PrintWindow, PreviewOpensInPlaceOfTheViewsZoomsAndCloses) {
    window().show();
    window().runCommand(ID_FILE_PRINT_PREVIEW);
    PrintPreview& preview = *printing().preview();
    ASSERT_TRUE(printing().isPreviewOpen());
    EXPECT_TRUE(printing().previewToolBar()->isVisible());
    EXPECT_EQ(preview.geometry().pageCount(), 3);
    EXPECT_EQ(preview.geometry().zoom(), 100);
    EXPECT_EQ(preview.size(), window().clientArea()->size());

    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(preview.viewport(), &wheel);
    EXPECT_EQ(preview.geometry().zoom(), 110);

    window().runCommand(ID_PREVIEW_FIT_WIDTH);
    EXPECT_EQ(preview.geometry().zoom(),
              preview.geometry().fitWidthZoom(preview.viewport()->width()));
    EXPECT_EQ(preview.verticalScrollBar()->pageStep(),
              preview.geometry().pagePixels().height() + 8);

    QImage shown(preview.viewport()->size(), QImage::Format_RGB32);
    preview.viewport()->render(&shown);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 200), QColor(Qt::white));
    // The page's text is black, whatever pen drew the page frame.
    int black = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            black += shown.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 100);

    window().runCommand(ID_PREVIEW_CLOSE);
    EXPECT_FALSE(printing().isPreviewOpen());
    EXPECT_FALSE(printing().previewToolBar()->isVisible());
}
