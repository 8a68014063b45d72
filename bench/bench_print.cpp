// The printed report of a full logger memory (64,900 rows): measuring it and printing every
// page to a PDF file through the printer path the window and the tool use, and the preview's
// paint of one visible page at 100% (a data page and the graph page), offscreen.
#include "BenchLogs.h"
#include "BenchStart.h"
#include "SummaryReporter.h"
#include "chart/ChartView.h"
#include "chart/axes/LogRowLabeller.h"
#include "logdata/record/LogList.h"
#include "reports/print/PrintPageGeometry.h"
#include "reports/print/PrintParts.h"
#include "reports/print/PrintedReport.h"
#include "reports/print/ReportPrinter.h"
#include "shell/printing/ChartPrintedGraph.h"
#include "shell/printing/PrintPreview.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr double kPrintGoalSeconds = 2.0;
constexpr double kPaintGoalMs = 20.0;

// One log with a chart of it, as the window holds them.
struct PrintBench {
    std::string name;
    LogList logs;
    Log* log = nullptr;
    std::unique_ptr<LogRowLabeller> rowLabels;
    std::unique_ptr<ChartView> chart;
    std::unique_ptr<ChartPrintedGraph> graph;
    int pages = 0;

    PrintBench(const BenchLog& bench, std::unique_ptr<Log> parsed) : name(bench.name) {
        logs.append(std::move(parsed));
        log = logs.at(logs.count() - 1);
        logs.setCurrent(log);
        rowLabels = std::make_unique<LogRowLabeller>(logs);
        chart = std::make_unique<ChartView>(logs, rowLabels.get());
        chart->resize(800, 600);
        chart->buildGraphs(true);
        graph = std::make_unique<ChartPrintedGraph>(*chart);
    }
};

std::unique_ptr<QPrinter> pdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QDir::temp().filePath(QStringLiteral("tavrix-bench-print.pdf")));
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

void BM_MeasureReport(benchmark::State& state, PrintBench* bench) {
    const std::unique_ptr<QPrinter> printer = pdfPrinter();
    const QRect page = ReportPrinter::pageUnits(*printer, PrintPageGeometry::kStartMargins);
    for (auto _ : state) {
        PrintedReport report(*bench->log, 0, PrintFonts::defaults(), bench->graph.get());
        benchmark::DoNotOptimize(report.measure(page).pageCount());
    }
}

void BM_PrintWholeReportToPdf(benchmark::State& state, PrintBench* bench) {
    for (auto _ : state) {
        const std::unique_ptr<QPrinter> printer = pdfPrinter();
        bench->graph->forgetLayout();
        PrintedReport report(*bench->log, 0, PrintFonts::defaults(), bench->graph.get());
        const PrintedLayout& layout =
            report.measure(ReportPrinter::pageUnits(*printer, PrintPageGeometry::kStartMargins));
        const ReportPrinter::Outcome outcome =
            ReportPrinter::print(*printer, report, PrintParts::all().pageRange(layout));
        if (!outcome.ok())
            state.SkipWithError("the report did not print");
        bench->pages = outcome.printed;
    }
    state.counters["pages"] = bench->pages;
}

// The preview scrolled to the page, painted into an image of the viewport's size.
void BM_PreviewPaint(benchmark::State& state, PrintBench* bench, bool graphPage) {
    const std::unique_ptr<QPrinter> printer = pdfPrinter();
    PrintedReport report(*bench->log, 0, PrintFonts::defaults(), bench->graph.get());
    report.measure(ReportPrinter::pageUnits(*printer, PrintPageGeometry::kStartMargins));
    PrintPreview preview;
    preview.resize(900, 1200);
    preview.setReport(&report, ReportPrinter::paperTenths(*printer));
    preview.setZoom(100, true);
    const int page = graphPage ? report.layout().graphPage() : report.layout().firstDataPage();
    preview.verticalScrollBar()->setValue(
        preview.geometry().pageOrigin(page, preview.viewport()->size()).y());
    QImage image(preview.viewport()->size(), QImage::Format_RGB32);
    bench->graph->forgetLayout();
    preview.viewport()->render(&image); // the first paint lays the chart out for the page
    for (auto _ : state)
        preview.viewport()->render(&image);
}

void printSummary(const std::vector<std::unique_ptr<PrintBench>>& benches,
                  const SummaryReporter& reporter) {
    std::printf("\nPrinted report of a full logger memory, A4 to PDF (best wall time per run)\n");
    std::printf("%-10s %6s %11s %9s %7s %14s %15s %7s\n", "log", "pages", "measure ms", "print s",
                "goal", "data page ms", "graph page ms", "goal");
    for (const auto& bench : benches) {
        const double print = reporter.seconds("BM_PrintWholeReportToPdf/" + bench->name);
        const double data = reporter.seconds("BM_PreviewPaint/" + bench->name + "/data") * 1e3;
        const double graph = reporter.seconds("BM_PreviewPaint/" + bench->name + "/graph") * 1e3;
        std::printf("%-10s %6d %11.2f %9.3f %7s %14.2f %15.2f %7s\n", bench->name.c_str(),
                    bench->pages, reporter.seconds("BM_MeasureReport/" + bench->name) * 1e3, print,
                    print < kPrintGoalSeconds ? "met" : "MISSED", data, graph,
                    data < kPaintGoalMs && graph < kPaintGoalMs ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!startBenchmarks(&argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<std::unique_ptr<PrintBench>> benches;
    for (const BenchLog& log : BenchLog::all())
        if (log.rows == 64900)
            benches.push_back(std::make_unique<PrintBench>(log, log.parse()));
    for (auto& bench : benches) {
        PrintBench* b = bench.get();
        benchmark::RegisterBenchmark(("BM_MeasureReport/" + b->name).c_str(), BM_MeasureReport, b)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PrintWholeReportToPdf/" + b->name).c_str(),
                                     BM_PrintWholeReportToPdf, b)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (const bool graphPage : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_PreviewPaint/" + b->name + (graphPage ? "/graph" : "/data")).c_str(),
                BM_PreviewPaint, b, graphPage)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(benches, reporter);
    benchmark::Shutdown();
    QDir::temp().remove(QStringLiteral("tavrix-bench-print.pdf"));
    return 0;
}
