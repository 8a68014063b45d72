// tavrix-cli stats against tavrix-cli info on the same million-row log, each run as the user
// runs it (a process of its own, output to /dev/null), and in the process the pass of
// LogExcursions against the statistics computation it follows.
#include "BenchFile.h"
#include "BenchLogs.h"
#include "BenchStart.h"
#include "SummaryReporter.h"
#include "logdata/analysis/LogExcursions.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr double kStatsGoal = 2.0; // stats within twice the time of info

struct StatsCase {
    const BenchLog* bench = nullptr;
    QString path;
    std::unique_ptr<Log> log;
};

// Runs tavrix-cli once; false when it did not end with one of the exit codes allowed.
bool runTool(const QStringList& args, std::initializer_list<int> allowed) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(TAVRIX_CLI), args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    for (int code : allowed) {
        if (process.exitCode() == code)
            return true;
    }
    return false;
}

QStringList infoArguments(const StatsCase& c) {
    return {QStringLiteral("info"), c.path, QStringLiteral("--lang"), QStringLiteral("en")};
}

// With the refrigerator profile, so that the rules' tallies run in the pass too. The log's
// temperatures reach 30 C: a rule may fail (exit 1).
QStringList statsArguments(const StatsCase& c) {
    return {QStringLiteral("stats"),   c.path,
            QStringLiteral("--lang"),  QStringLiteral("en"),
            QStringLiteral("--rules"), QStringLiteral("who-fridge")};
}

void BM_InfoCommand(benchmark::State& state, const StatsCase* c) {
    for (auto _ : state)
        if (!runTool(infoArguments(*c), {0}))
            state.SkipWithError("info failed");
}

void BM_StatsCommand(benchmark::State& state, const StatsCase* c) {
    for (auto _ : state)
        if (!runTool(statsArguments(*c), {0, 1}))
            state.SkipWithError("stats failed");
}

void BM_ComputeStatistics(benchmark::State& state, const StatsCase* c) {
    for (auto _ : state)
        c->log->computeStatistics();
}

void BM_LogExcursions(benchmark::State& state, const StatsCase* c) {
    LogExcursions::Options options;
    options.rules = *AlarmRule::namedSet(u"who-fridge");
    for (auto _ : state) {
        const LogExcursions excursions(*c->log, options);
        benchmark::DoNotOptimize(excursions.results().seconds);
    }
}

void printSummary(const StatsCase& c, const SummaryReporter& reporter) {
    const std::string& name = c.bench->name;
    // Benchmarks of a fixed iteration count carry it in their names.
    const double info = reporter.seconds("BM_InfoCommand/" + name + "/iterations:1");
    const double stats = reporter.seconds("BM_StatsCommand/" + name + "/iterations:1");
    const double statistics = reporter.seconds("BM_ComputeStatistics/" + name);
    const double excursions = reporter.seconds("BM_LogExcursions/" + name);
    std::printf("\ntavrix-cli stats --rules who-fridge against tavrix-cli info (%s rows x "
                "channels, one run each)\n",
                name.c_str());
    if (info > 0 && stats > 0)
        std::printf("info %.0f ms, stats %.0f ms: %.2fx, goal %.0fx: %s\n", info * 1e3, stats * 1e3,
                    stats / info, kStatsGoal, stats / info <= kStatsGoal ? "met" : "MISSED");
    if (statistics > 0 && excursions > 0)
        std::printf("in the process: statistics %.1f ms, excursions, MKT and 4 rules %.1f ms\n",
                    statistics * 1e3, excursions * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    if (!startBenchmarks(&argc, argv))
        return 1;

    QTemporaryDir dir(QStringLiteral("/tmp/tavrix-bench-stats-XXXXXX"));
    const std::vector<BenchLog> logs = BenchLog::all();
    const BenchLog& million = logs.back();
    StatsCase c{&million, dir.filePath(QStringLiteral("BENCH.CSV")), million.parse()};
    if (!dir.isValid() ||
        !BenchFile::write(c.path.toStdString(), million.csv.data(), million.csv.size()) ||
        !million.isHeldBy(*c.log)) {
        std::fprintf(stderr, "cannot prepare the log\n");
        return 1;
    }
    // A first run of each brings the tool and the file into the page cache.
    runTool(infoArguments(c), {0});
    runTool(statsArguments(c), {0, 1});

    using Function = void (*)(benchmark::State&, const StatsCase*);
    for (const auto& [prefix, function] :
         {std::pair<const char*, Function>{"BM_InfoCommand/", BM_InfoCommand},
          {"BM_StatsCommand/", BM_StatsCommand}})
        benchmark::RegisterBenchmark((prefix + million.name).c_str(), function, &c)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    for (const auto& [prefix, function] :
         {std::pair<const char*, Function>{"BM_ComputeStatistics/", BM_ComputeStatistics},
          {"BM_LogExcursions/", BM_LogExcursions}})
        benchmark::RegisterBenchmark((prefix + million.name).c_str(), function, &c)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(c, reporter);
    benchmark::Shutdown();
    return 0;
}
