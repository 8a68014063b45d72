/*
 * Runs the print commands: page setup, printing and the preview. Printing and opening the preview
 * both need a current log and an accepted page setup, then measure a report for the printer and
 * margins. Printing asks for confirmation or a page range and sends the pages; the preview keeps
 * its measured report while it is open. Both draw the chart through the one graph_, so its layout
 * is forgotten before each new report and the screen layout is restored after printing or on
 * closing.
 */
#include "shell/printing/MainPrinting.h"

#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "reports/print/PrintedReport.h"
#include "reports/print/ReportPrinter.h"
#include "reports/print/ReportTexts.h"
#include "shell/printing/PrintPreview.h"
#include "shell/printing/PrintPreviewToolBar.h"
#include "shell/window/CommandIds.h"
#include "shell/window/SharedFonts.h"
#include "ui/MessageBoxes.h"
#include "ui/PrintDialogs.h"

#include <QEvent>
#include <QMainWindow>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

using namespace CommandId;

namespace {

PrintFonts sharedPrintFonts() {
    return {SharedFonts::font(2), SharedFonts::font(4), SharedFonts::font(5)};
}

// Margins are stored in tenths of a millimetre: 125 becomes 12.5 mm.
QMarginsF millimetres(const PrintMargins& m) {
    return QMarginsF(m.left / 10.0, m.top / 10.0, m.right / 10.0, m.bottom / 10.0);
}

// Rounds to the nearest tenth instead of cutting off: 12.68 mm gives 127, not 126.
PrintMargins tenths(const QMarginsF& m) {
    const auto tenth = [](double mm) { return int(std::lround(mm * 10)); };
    return {tenth(m.left()), tenth(m.top()), tenth(m.right()), tenth(m.bottom())};
}

} // namespace

MainPrinting::MainPrinting(QMainWindow& window, QWidget& clientArea, const LogList& logs,
                           ChartView& chart)
    : QObject(&window), window_(window), clientArea_(clientArea), logs_(logs), graph_(chart),
      preview_(new PrintPreview(&clientArea)), previewBar_(new PrintPreviewToolBar(&window)) {
    window.addToolBar(Qt::TopToolBarArea, previewBar_);
    previewBar_->hide();
    connect(previewBar_, &PrintPreviewToolBar::commandTriggered, this, &MainPrinting::runCommand);
    // Lets eventFilter() see the client area's resizes, so an open preview keeps covering it.
    clientArea.installEventFilter(this);
}

// Defined here because the unique_ptr members need the complete QPrinter and PrintedReport types
// to delete them.
MainPrinting::~MainPrinting() = default;

// Has the same ids as the switch in runCommand(); a new command must be added to both.
bool MainPrinting::handles(int id) {
    switch (id) {
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_PRINT_PREVIEW:
    case ID_PRINT_SUMMARY:
    case ID_PRINT_DATA:
    case ID_PRINT_GRAPH:
    case ID_PRINT_ALL:
    case ID_PRINT_SELECT_RANGE:
    case ID_FILE_PRINT:
    case ID_PREVIEW_FIT_HEIGHT:
    case ID_PREVIEW_FIT_WIDTH:
    case ID_PREVIEW_CLOSE:
        return true;
    default:
        return false;
    }
}

void MainPrinting::runCommand(int id) {
    switch (id) {
    case ID_FILE_PRINT_SETUP:
        pageSetup();
        break;
    case ID_FILE_PRINT_PREVIEW:
        openPreview();
        break;
    case ID_PRINT_SUMMARY:
        print(PrintParts::only(PrintParts::Part::Summary));
        break;
    case ID_PRINT_DATA:
        print(PrintParts::only(PrintParts::Part::Data));
        break;
    case ID_PRINT_GRAPH:
        print(PrintParts::only(PrintParts::Part::Graph));
        break;
    case ID_PRINT_ALL:
        print(PrintParts::all());
        break;
    case ID_FILE_PRINT:
        // Prints the parts that the last print or range command stored.
        print(parts_);
        break;
    case ID_PRINT_SELECT_RANGE:
        selectRange();
        break;
    case ID_PREVIEW_FIT_HEIGHT:
        preview_->fitPageHeight();
        break;
    case ID_PREVIEW_FIT_WIDTH:
        preview_->fitPageWidth();
        break;
    case ID_PREVIEW_CLOSE:
        closePreview();
        break;
    default:
        break;
    }
}

// The printer is created on first use and then kept, so the settings made in the dialogs carry
// over to later commands.
QPrinter& MainPrinting::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// The dialog shows the stored margins; each margin it gives back is kept at least as wide as
// what the printer cannot print.
bool MainPrinting::pageSetup() {
    QPrinter& chosen = printer();
    chosen.setFullPage(false);
    chosen.setPageMargins(millimetres(margins_), QPageLayout::Millimeter);
    if (!PrintDialogs::pageSetup(&window_, chosen))
        return false;
    // This is a copy of the printer's layout. Switching its units converts the margins to
    // millimetres, which tenths() expects.
    QPageLayout layout = chosen.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    margins_ = PrintPageGeometry::atLeastUnprintable(tenths(layout.margins()),
                                                     ReportPrinter::unprintableMargins(chosen));
    // Reached only when the dialog was accepted; after a cancelled first setup the next print
    // command asks again.
    printerChosen_ = true;
    // An open preview was measured for the old paper and margins, so it gets a new report.
    if (isPreviewOpen()) {
        showPreviewReport();
        preview_->setZoom(100, true);
    }
    return true;
}

// The setup dialog appears only while no printer has been chosen; cancelling it makes the caller
// give up.
bool MainPrinting::ensurePrinter() {
    return printerChosen_ || pageSetup();
}

// The report gets a pointer to graph_ and must not outlive it. previewReport_ is declared after
// graph_ and so is destroyed first. Measuring comes before the callers read the layout, which
// supplies their page counts.
std::unique_ptr<PrintedReport> MainPrinting::measuredReport(const Log& log) {
    auto report =
        std::make_unique<PrintedReport>(log, Language::index(), sharedPrintFonts(), &graph_);
    report->measure(ReportPrinter::pageUnits(printer(), margins_));
    return report;
}

void MainPrinting::print(const PrintParts& parts) {
    const Log* log = logs_.current();
    if (!log || !ensurePrinter())
        return;
    // Stored first because confirm() and the page range below read parts_. The choice stays even
    // if the user then cancels.
    parts_ = parts;
    // The next page may have the same area as the last one, and drawGraph() would then reuse the
    // old layout.
    graph_.forgetLayout();
    std::unique_ptr<PrintedReport> report = measuredReport(*log);
    if (!confirm(*report))
        return;
    printPages(*report, parts_.pageRange(report->layout()));
}

void MainPrinting::selectRange() {
    const Log* log = logs_.current();
    if (!log || !ensurePrinter())
        return;
    // The range counts pages through the whole report, so all parts are switched on before
    // measuring.
    parts_ = PrintParts::all();
    graph_.forgetLayout();
    std::unique_ptr<PrintedReport> report = measuredReport(*log);
    const int pageCount = report->layout().pageCount();
    if (!PrintDialogs::print(&window_, printer(), pageCount))
        return;
    // The last page is cut to the report's length: pages 2 to 10 of a six-page report print as 2
    // to 6. An explicit range prints without a further question; otherwise the whole report is
    // confirmed first.
    if (printer().printRange() == QPrinter::PageRange) {
        printPages(*report, {printer().fromPage(), std::min(printer().toPage(), pageCount)});
        return;
    }
    if (confirm(*report))
        printPages(*report, {1, pageCount});
}

bool MainPrinting::confirm(const PrintedReport& report) const {
    const int lang = Language::index();
    return MessageBoxes::show(&window_, parts_.confirmation(report.layout(), lang),
                              ReportTexts::kPrintCaption.get(lang), MessageBoxes::Icon::Question,
                              MessageBoxes::Buttons::OkCancel) == MessageBoxes::Answer::Ok;
}

void MainPrinting::printPages(PrintedReport& report, PageRange range) {
    const ReportPrinter::Outcome outcome = ReportPrinter::print(printer(), report, range);
    // The chart goes back to the screen's layout, whatever the printer did.
    graph_.restoreScreen();
    // The screen layout is already back at this point, so the error box appears over a normal
    // chart.
    if (outcome.ok())
        return;
    const int lang = Language::index();
    MessageBoxes::show(&window_, ReportPrinter::failureText(outcome, lang),
                       ReportTexts::kPrintCaption.get(lang), MessageBoxes::Icon::Error);
}

bool MainPrinting::isPreviewOpen() const {
    return preview_->isVisible();
}

void MainPrinting::openPreview() {
    if (!logs_.current() || !ensurePrinter())
        return;
    // Sized before it is shown, because eventFilter() follows the client area only while the
    // preview is visible.
    preview_->setGeometry(clientArea_.rect());
    preview_->raise();
    preview_->show();
    previewBar_->show();
    // Must come before setZoom(), which does nothing while the preview has no report.
    showPreviewReport();
    preview_->setZoom(100, true);
    // The scroll bars may still hold the position of an earlier preview.
    preview_->horizontalScrollBar()->setValue(0);
    preview_->verticalScrollBar()->setValue(0);
    preview_->setFocus();
}

void MainPrinting::closePreview() {
    preview_->hide();
    previewBar_->hide();
    // The preview holds a plain pointer to the report, so it has to let go before the report is
    // destroyed.
    preview_->setReport(nullptr, ReportPrinter::paperTenths(printer()));
    previewReport_.reset();
    graph_.restoreScreen();
}

// The report measured for the printer's paper and the margins, every page shown.
void MainPrinting::showPreviewReport() {
    const Log* log = logs_.current();
    // With no current log left there is nothing to show, so a refresh closes the preview.
    if (!log) {
        closePreview();
        return;
    }
    graph_.forgetLayout();
    std::unique_ptr<PrintedReport> report = measuredReport(*log);
    // The preview is pointed at the new report before the assignment below destroys the old one.
    preview_->setReport(report.get(), ReportPrinter::paperTenths(printer()));
    previewReport_ = std::move(report);
}

void MainPrinting::refresh() {
    if (isPreviewOpen())
        showPreviewReport();
}

void MainPrinting::retranslate() {
    previewBar_->retranslate();
    refresh();
}

// Only watches: the resize event still goes on to the client area.
bool MainPrinting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &clientArea_ && event->type() == QEvent::Resize && isPreviewOpen())
        preview_->setGeometry(clientArea_.rect());
    return QObject::eventFilter(watched, event);
}
