#pragma once

#include "ChartPrintedGraph.h"
#include "reports/PrintPageGeometry.h"
#include "reports/PrintParts.h"

#include <QObject>
#include <memory>

class CChart;
class CKVPreView;
class CKVPreViewToolBar;
class KVFile;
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
    MainPrinting(QMainWindow& window, QWidget& clientArea, const LogList& logs, CChart& chart);
    ~MainPrinting() override;

    // The print and preview commands this class runs.
    static bool handles(int commandId);
    void runCommand(int commandId);

    bool isPrinterChosen() const { return printerChosen_; }
    const PrintMargins& margins() const { return margins_; }
    const PrintParts& parts() const { return parts_; }
    bool isPreviewOpen() const;
    CKVPreView* preview() const { return preview_; }
    CKVPreViewToolBar* previewToolBar() const { return previewBar_; }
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
    std::unique_ptr<PrintedReport> measuredReport(const KVFile& log);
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
    CKVPreView* preview_;
    CKVPreViewToolBar* previewBar_;
    std::unique_ptr<PrintedReport> previewReport_;
};
