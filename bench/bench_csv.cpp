// Parsing a logger's CSV text into a log with its statistics, set against the least any parse
// must do: one memchr pass over the same bytes to find the rows. Also the heap a loaded
// two-channel log holds per row, and what an unset TZ costs the parse.
#include "BenchClock.h"
#include "BenchLogs.h"
#include "HeapUsage.h"
#include "SummaryReporter.h"
#include "logdata/values/LocalTime.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kZone = "Europe/Berlin";
constexpr double kParseGoal = 5.0;       // parse with statistics / memchr scan
constexpr double kBytesPerRowGoal = 200; // heap held per two-channel row

// Sets TZ, or unsets it for a null zone; mktime reads the zone through it.
void setZone(const char* zone) {
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
}

size_t countCarriageReturns(const std::string& text) {
    size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at))))) {
        ++count;
        ++at;
    }
    return count;
}

double elapsedSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MemchrLineCount(benchmark::State& state, const BenchLog* bench) {
    for (auto _ : state)
        benchmark::DoNotOptimize(countCarriageReturns(bench->csv));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bench->csv.size()));
}

// The log is freed outside the timing: closing a log is not part of opening it.
void BM_ParseWithStatistics(benchmark::State& state, const BenchLog* bench, double memchrSeconds,
                            const char* zone) {
    setZone(zone);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Log> log = bench->parse();
        benchmark::DoNotOptimize(log.get());
        seconds += elapsedSince(start);
        state.PauseTiming();
        log.reset();
        state.ResumeTiming();
    }
    setZone(kZone);
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bench->csv.size()));
    state.counters["rows"] =
        benchmark::Counter(iterations * bench->rows, benchmark::Counter::kIsRate);
    state.counters["x_memchr"] = seconds / iterations / memchrSeconds;
}

// Figures measured before the benchmarks run: the scan limit, the first (cold) parse of the
// process for the log and the heap that log holds.
struct ColdFigures {
    double memchrSeconds = 0;
    double firstParseSeconds = 0;
    size_t heldBytes = 0;
};

bool measureCold(const BenchLog& bench, ColdFigures* figures) {
    figures->memchrSeconds = BenchClock::bestSecondsOf(
        [&] { benchmark::DoNotOptimize(countCarriageReturns(bench.csv)); });
    std::unique_ptr<Log> log;
    const size_t before = HeapUsage::bytesInUse();
    figures->firstParseSeconds = BenchClock::secondsOf([&] { log = bench.parse(); });
    figures->heldBytes = HeapUsage::bytesInUse() - before;
    if (!bench.isHeldBy(*log)) {
        std::fprintf(stderr, "%s: the parse did not give the log's %d rows of %d channels\n",
                     bench.name.c_str(), bench.rows, bench.channels);
        return false;
    }
    return true;
}

double nanosecondsPerMktime(const char* zone) {
    setZone(zone);
    constexpr int kCalls = 20000;
    const double seconds = BenchClock::bestSecondsOf([] {
        int64_t sum = 0;
        for (int i = 0; i < kCalls; ++i)
            sum += LocalTime::viaMktime(2014, 3, 5 + i % 300, 9, 7, 2);
        benchmark::DoNotOptimize(sum);
    });
    setZone(kZone);
    return seconds / kCalls * 1e9;
}

double megabytesPerSecond(size_t bytes, double seconds) {
    return seconds > 0 ? double(bytes) / seconds / 1e6 : 0;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printParseSummary(const std::vector<BenchLog>& logs, const std::vector<ColdFigures>& cold,
                       const SummaryReporter& reporter) {
    std::printf("\nCSV parse with statistics against a memchr scan of the same bytes "
                "(MB = 10^6 bytes; best wall time per run)\n");
    std::printf("%-12s %10s %12s %11s %8s %9s %12s %13s %10s\n", "log", "bytes", "memchr MB/s",
                "parse MB/s", "ratio", "goal 5x", "1st parse ms", "TZ unset MB/s", "unset/set");
    for (size_t i = 0; i < logs.size(); ++i) {
        const BenchLog& bench = logs[i];
        const double scan = reporter.seconds("BM_MemchrLineCount/" + bench.name);
        const double parse = reporter.seconds("BM_ParseWithStatistics/" + bench.name);
        const double unset = reporter.seconds("BM_ParseWithStatistics_TZunset/" + bench.name);
        if (scan <= 0 || parse <= 0)
            continue; // filtered out on the command line
        const double ratio = parse / scan;
        std::printf("%-12s %10zu %12.0f %11.1f %7.2fx %9s %12.1f %13.1f %9.2fx\n",
                    bench.name.c_str(), bench.csv.size(),
                    megabytesPerSecond(bench.csv.size(), scan),
                    megabytesPerSecond(bench.csv.size(), parse), ratio,
                    verdict(ratio <= kParseGoal), cold[i].firstParseSeconds * 1e3,
                    megabytesPerSecond(bench.csv.size(), unset), unset > 0 ? unset / parse : 0.0);
    }
}

void printMemorySummary(const std::vector<BenchLog>& logs, const std::vector<ColdFigures>& cold) {
    std::printf(
        "\nHeap held by a CSV-loaded two-channel log (raw CSV text, rows, times, samples)\n");
    std::printf("%-12s %9s %12s %10s %14s %14s %10s\n", "log", "rows", "bytes held", "bytes/row",
                "raw text/row", "without raw", "goal 200");
    for (size_t i = 0; i < logs.size(); ++i) {
        const BenchLog& bench = logs[i];
        if (bench.channels != 2)
            continue;
        const double perRow = double(cold[i].heldBytes) / bench.rows;
        const double rawPerRow = double(bench.csv.size()) / bench.rows;
        std::printf("%-12s %9d %12zu %10.1f %14.1f %14.1f %10s\n", bench.name.c_str(), bench.rows,
                    cold[i].heldBytes, perRow, rawPerRow, perRow - rawPerRow,
                    verdict(perRow <= kBytesPerRowGoal));
    }
}

} // namespace

int main(int argc, char** argv) {
    // With TZ unset glibc's mktime looks at /etc/localtime on every call.
    setZone(kZone);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<BenchLog> logs = BenchLog::all();
    std::vector<ColdFigures> cold(logs.size());
    for (size_t i = 0; i < logs.size(); ++i)
        if (!measureCold(logs[i], &cold[i]))
            return 1;

    for (size_t i = 0; i < logs.size(); ++i) {
        const BenchLog* bench = &logs[i];
        benchmark::RegisterBenchmark(("BM_MemchrLineCount/" + bench->name).c_str(),
                                     BM_MemchrLineCount, bench)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ParseWithStatistics/" + bench->name).c_str(),
                                     BM_ParseWithStatistics, bench, cold[i].memchrSeconds, kZone)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ParseWithStatistics_TZunset/" + bench->name).c_str(),
                                     BM_ParseWithStatistics, bench, cold[i].memchrSeconds, nullptr)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    printParseSummary(logs, cold, reporter);
    printMemorySummary(logs, cold);
    std::printf("\nmktime per call: %.0f ns with TZ=%s, %.0f ns with TZ unset\n",
                nanosecondsPerMktime(kZone), kZone, nanosecondsPerMktime(nullptr));
    benchmark::Shutdown();
    return 0;
}
