// The chart of a log, drawn offscreen into an image of 1200 x 800: the whole drawing (axes,
// labels, grid, curve pictures) of a full logger memory and of a million-row log in both modes,
// set against one plain polyline through every row's point of each channel in the same run;
// the layout (scaling, label sizes, curve pictures) on its own; and the widget's repaint from
// its cached picture.
#include "BenchLogs.h"
#include "BenchStart.h"
#include "SummaryReporter.h"
#include "chart/ChartView.h"
#include "chart/axes/LogRowLabeller.h"
#include "chart/graphs/ChartCurveBuilder.h"
#include "logdata/record/LogList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr double kDrawGoalMs[] = {5.0, 10.0}; // logger memory, million rows

// One log shown in a chart of the benchmark's size.
struct ChartBench {
    std::string name;
    int rows = 0;
    LogList logs;
    std::unique_ptr<LogRowLabeller> rowLabels;
    std::unique_ptr<ChartView> chart;

    ChartBench(const BenchLog& bench, std::unique_ptr<Log> log)
        : name(bench.name), rows(bench.rows) {
        Log* held = log.get();
        logs.append(std::move(log));
        logs.setCurrent(held);
        rowLabels = std::make_unique<LogRowLabeller>(logs);
        chart = std::make_unique<ChartView>(logs, rowLabels.get());
        chart->resize(kWidth, kHeight);
        chart->buildGraphs(true);
    }

    void setMode(int mode) {
        chart->setCombineMode(mode);
        chart->layoutChart();
    }
};

const char* modeName(int mode) {
    return mode == ChartState::Combined ? "combined" : "grouped";
}

QImage blankImage() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BM_ChartDraw(benchmark::State& state, ChartBench* bench, int mode) {
    bench->setMode(mode);
    QImage image = blankImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        bench->chart->draw(painter, false);
    }
    int points = 0;
    for (int i = 0; i < bench->chart->state().graphs.count(); ++i)
        points += bench->chart->state().graphs[i].curve.pointCount;
    state.counters["points"] = points;
}

// Every row's point of every channel in the chart's own pixel arithmetic, one polyline per
// channel, drawn with the curve pen: what the drawing would cost without the layout's curve
// pictures.
void BM_PlainPolyline(benchmark::State& state, ChartBench* bench) {
    bench->setMode(ChartState::Combined);
    const Log& log = *bench->logs.current();
    std::vector<QPolygon> polylines;
    for (int i = 0; i < bench->chart->state().graphs.count(); ++i) {
        const ChartGraph& graph = bench->chart->state().graphs[i];
        QPolygon points;
        LogSample sample;
        for (int row = log.channel(graph.channel).nextValidFrom(0, &sample); sample.valid;
             row = log.channel(graph.channel).nextValidFrom(row + 1, &sample))
            points << QPoint(ChartCurveBuilder::xOf(graph, row),
                             ChartCurveBuilder::yOf(graph, sample.value.toDouble()));
        polylines.push_back(points);
    }
    QImage image = blankImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (size_t k = 0; k < polylines.size(); ++k) {
            painter.setPen(bench->chart->state().pens.curves[k % ChartPens::kChannelColours]);
            painter.drawPolyline(polylines[k]);
        }
    }
}

void BM_ChartLayout(benchmark::State& state, ChartBench* bench, int mode) {
    bench->setMode(mode);
    for (auto _ : state)
        bench->chart->layoutChart();
}

// The widget's paint when nothing changed: the cached picture copied to the target.
void BM_ChartCachedRepaint(benchmark::State& state, ChartBench* bench) {
    bench->setMode(ChartState::Combined);
    QImage image = blankImage();
    bench->chart->render(&image);
    for (auto _ : state)
        bench->chart->render(&image);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printSummary(const std::vector<std::unique_ptr<ChartBench>>& benches,
                  const SummaryReporter& reporter) {
    std::printf("\nChart drawing at %d x %d against one plain polyline per channel through every "
                "row (best wall time per run)\n",
                kWidth, kHeight);
    std::printf("%-12s %-9s %10s %10s %8s %6s %7s %10s %12s\n", "log", "mode", "draw ms",
                "plain ms", "ratio", "goal", "", "layout ms", "repaint ms");
    for (size_t b = 0; b < benches.size(); ++b) {
        const ChartBench& bench = *benches[b];
        const double goal = kDrawGoalMs[bench.rows >= 1000000 ? 1 : 0];
        const double plain = reporter.seconds("BM_PlainPolyline/" + bench.name);
        const double repaint = reporter.seconds("BM_ChartCachedRepaint/" + bench.name);
        for (const int mode : {ChartState::Combined, ChartState::Grouped}) {
            const std::string suffix = bench.name + "/" + modeName(mode);
            const double draw = reporter.seconds("BM_ChartDraw/" + suffix);
            const double layout = reporter.seconds("BM_ChartLayout/" + suffix);
            if (draw <= 0)
                continue; // filtered out on the command line
            std::printf("%-12s %-9s %10.2f %10.2f %7.3fx %5.0fms %7s %10.2f %12.3f\n",
                        bench.name.c_str(), modeName(mode), draw * 1e3, plain * 1e3,
                        plain > 0 ? draw / plain : 0.0, goal, verdict(draw * 1e3 < goal),
                        layout * 1e3, repaint * 1e3);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!startBenchmarks(&argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<std::unique_ptr<ChartBench>> benches;
    for (const BenchLog& log : BenchLog::all())
        if (log.channels == 4 || log.rows >= 1000000)
            benches.push_back(std::make_unique<ChartBench>(log, log.parse()));

    for (auto& bench : benches) {
        ChartBench* b = bench.get();
        for (const int mode : {ChartState::Combined, ChartState::Grouped}) {
            const std::string suffix = b->name + "/" + modeName(mode);
            benchmark::RegisterBenchmark(("BM_ChartDraw/" + suffix).c_str(), BM_ChartDraw, b, mode)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_ChartLayout/" + suffix).c_str(), BM_ChartLayout, b,
                                         mode)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_PlainPolyline/" + b->name).c_str(), BM_PlainPolyline, b)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ChartCachedRepaint/" + b->name).c_str(),
                                     BM_ChartCachedRepaint, b)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(benches, reporter);
    benchmark::Shutdown();
    return 0;
}
