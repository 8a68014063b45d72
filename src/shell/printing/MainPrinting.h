#pragma once

#include "reports/print/PrintPageGeometry.h"
#include "reports/print/PrintParts.h"
#include "shell/printing/ChartPrintedGraph.h"

#include <QObject>
#include <memory>

class ChartView;
class PrintPreview;
class PrintPreviewToolBar;
class Log;
class LogList;
class PrintedReport;
class QMainWindow;
class QPrinter;
class QWidget;

// The main window's printing: Print Setup, printing the report or one of its parts, Select
// Range and the print preview shown in place of the window's panes. It keeps the printer, the
// margins and the part flags for the run.
class MainPrinting : public QObject {
    Q_OBJECT

public:
    // The preview covers the client area; the window gets the preview's tool bar.
    MainPrinting(QMainWindow& window, QWidget& clientArea, const LogList& logs, ChartView& chart);
    ~MainPrinting() override;

    // The print and preview commands this class runs.
    static bool handles(int commandId);
    void runCommand(int commandId);

    bool isPrinterChosen() const { return printerChosen_; }
    const PrintMargins& margins() const { return margins_; }
    const PrintParts& parts() const { return parts_; }
    bool isPreviewOpen() const;
    PrintPreview* preview() const { return preview_; }
    PrintPreviewToolBar* previewToolBar() const { return previewBar_; }
    QPrinter& printer();

    // The log, its rows or the language changed: an open preview shows the report again.
    void refresh();
    void retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pageSetup();
    bool ensurePrinter();
    void print(const PrintParts& parts);
    void selectRange();
    void printPages(PrintedReport& report, PageRange range);
    bool confirm(const PrintedReport& report) const;
    std::unique_ptr<PrintedReport> measuredReport(const Log& log);
    void openPreview();
    void closePreview();
    void showPreviewReport();

    QMainWindow& window_;
    QWidget& clientArea_;
    const LogList& logs_;
    ChartPrintedGraph graph_;
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;
    PrintMargins margins_ = PrintPageGeometry::kStartMargins;
    PrintParts parts_;
    PrintPreview* preview_;
    PrintPreviewToolBar* previewBar_;
    std::unique_ptr<PrintedReport> previewReport_;
};
