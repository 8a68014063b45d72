// Saving a log as a ZKF file and loading it again, each set against plain file I/O of the
// same number of bytes: the least a save or an open must cost. Also the heap a ZKF-loaded
// two-channel log holds per row.
#include "BenchClock.h"
#include "BenchFile.h"
#include "BenchLogs.h"
#include "BenchStart.h"
#include "HeapUsage.h"
#include "SummaryReporter.h"
#include "logdata/archive/LogArchive.h"
#include "logdata/files/LogFiles.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kSaveGoal = 3.0;        // save and write / plain write
constexpr double kLoadGoal = 10.0;       // read, load and statistics / plain read
constexpr double kBytesPerRowGoal = 200; // heap held per two-channel row

// One log with its archive bytes and the files the benchmarks write and read.
struct ArchiveCase {
    const BenchLog* bench = nullptr;
    std::unique_ptr<Log> log;
    QByteArray zkf;
    std::string loadPath, savePath, plainPath;
    double plainWriteSeconds = 0, plainReadSeconds = 0, firstLoadSeconds = 0;
    size_t heldBytes = 0; // heap of the first log loaded from the file
};

double elapsedSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the Open command does with a ZKF file.
std::unique_ptr<Log> loadedLog(const std::string& path) {
    const QByteArray bytes = BenchFile::read(path);
    std::unique_ptr<Log> log = LogArchive::load(QByteArrayView(bytes));
    if (log)
        log->computeStatistics();
    return log;
}

bool sameStatistics(const Log& a, const Log& b) {
    for (int k = 0; k < a.channelCount(); ++k)
        if (a.meanText(k) != b.meanText(k) || a.deviationText(k) != b.deviationText(k) ||
            a.maximumText(k) != b.maximumText(k) || a.minimumText(k) != b.minimumText(k))
            return false;
    return true;
}

bool prepare(ArchiveCase& c) {
    const std::string stem = "/tmp/tavrix-bench-" + std::to_string(getpid()) + "-" + c.bench->name;
    c.loadPath = stem + ".ZKF";
    c.savePath = stem + "-save.ZKF";
    c.plainPath = stem + "-plain.bin";
    c.log = c.bench->parse();
    c.zkf = LogArchive::save(*c.log);
    if (!BenchFile::write(c.loadPath, c.zkf.constData(), size_t(c.zkf.size()))) {
        std::fprintf(stderr, "cannot write %s\n", c.loadPath.c_str());
        return false;
    }
    std::unique_ptr<Log> loaded;
    const size_t before = HeapUsage::bytesInUse();
    c.firstLoadSeconds = BenchClock::secondsOf([&] { loaded = loadedLog(c.loadPath); });
    c.heldBytes = HeapUsage::bytesInUse() - before;
    if (!loaded || !c.bench->isHeldBy(*loaded) || !sameStatistics(*loaded, *c.log)) {
        std::fprintf(stderr, "%s: the loaded archive is not the log saved\n",
                     c.bench->name.c_str());
        return false;
    }
    c.plainWriteSeconds = BenchClock::bestSecondsOf(
        [&] { BenchFile::write(c.plainPath, c.zkf.constData(), size_t(c.zkf.size())); });
    c.plainReadSeconds = BenchClock::bestSecondsOf(
        [&] { benchmark::DoNotOptimize(BenchFile::read(c.loadPath).constData()); });
    return true;
}

void setRatesAndRatio(benchmark::State& state, const ArchiveCase& c, double seconds,
                      double limitSeconds) {
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.zkf.size()));
    state.counters["rows"] =
        benchmark::Counter(iterations * c.bench->rows, benchmark::Counter::kIsRate);
    if (limitSeconds > 0)
        state.counters["x_plain"] = seconds / iterations / limitSeconds;
}

void BM_SaveZkf(benchmark::State& state, const ArchiveCase* c) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QByteArray bytes = LogArchive::save(*c->log);
        if (!BenchFile::write(c->savePath, bytes.constData(), size_t(bytes.size())))
            state.SkipWithError("cannot write the file");
        seconds += elapsedSince(start);
    }
    setRatesAndRatio(state, *c, seconds, c->plainWriteSeconds);
}

// The archive streamed to the file as it is made, unbuffered as the Backup command writes it.
void BM_SaveZkfStream(benchmark::State& state, const ArchiveCase* c) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(QString::fromStdString(c->savePath));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
            !LogArchive::save(*c->log, file))
            state.SkipWithError("cannot write the file");
        file.close();
        seconds += elapsedSince(start);
    }
    setRatesAndRatio(state, *c, seconds, c->plainWriteSeconds);
}

// The whole Backup command: a temporary file committed over the old one.
void BM_SaveLogFiles(benchmark::State& state, const ArchiveCase* c) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!LogFiles::save(*c->log, QString::fromStdString(c->savePath)).isEmpty())
            state.SkipWithError("the save failed");
        seconds += elapsedSince(start);
    }
    setRatesAndRatio(state, *c, seconds, c->plainWriteSeconds);
}

void BM_PlainWrite(benchmark::State& state, const ArchiveCase* c) {
    for (auto _ : state)
        if (!BenchFile::write(c->plainPath, c->zkf.constData(), size_t(c->zkf.size())))
            state.SkipWithError("cannot write the file");
    setRatesAndRatio(state, *c, 0, 0);
}

// The log is freed outside the timing: closing a log is not part of opening it.
void BM_LoadZkf(benchmark::State& state, const ArchiveCase* c) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Log> log = loadedLog(c->loadPath);
        seconds += elapsedSince(start);
        state.PauseTiming();
        if (!log)
            state.SkipWithError("the archive did not load");
        log.reset();
        state.ResumeTiming();
    }
    setRatesAndRatio(state, *c, seconds, c->plainReadSeconds);
}

// The whole Open command, statistics included.
void BM_LoadLogFiles(benchmark::State& state, const ArchiveCase* c) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LogFiles::LoadResult loaded = LogFiles::load(QString::fromStdString(c->loadPath));
        seconds += elapsedSince(start);
        state.PauseTiming();
        if (!loaded.log)
            state.SkipWithError("the file did not load");
        loaded.log.reset();
        state.ResumeTiming();
    }
    setRatesAndRatio(state, *c, seconds, c->plainReadSeconds);
}

void BM_PlainRead(benchmark::State& state, const ArchiveCase* c) {
    for (auto _ : state) {
        const QByteArray bytes = BenchFile::read(c->loadPath);
        benchmark::DoNotOptimize(bytes.constData());
        if (bytes.size() != c->zkf.size())
            state.SkipWithError("cannot read the file");
    }
    setRatesAndRatio(state, *c, 0, 0);
}

// The same into pages never touched before, as the first open after start reads.
void BM_PlainReadFresh(benchmark::State& state, const ArchiveCase* c) {
    for (auto _ : state)
        if (BenchFile::readIntoFreshPages(c->loadPath) != long(c->zkf.size()))
            state.SkipWithError("cannot read the file");
    setRatesAndRatio(state, *c, 0, 0);
}

void registerBenchmarks(const ArchiveCase* c) {
    const std::string& name = c->bench->name;
    using Function = void (*)(benchmark::State&, const ArchiveCase*);
    const std::pair<const char*, Function> benchmarks[] = {
        {"BM_SaveZkf/", BM_SaveZkf},           {"BM_SaveZkfStream/", BM_SaveZkfStream},
        {"BM_SaveLogFiles/", BM_SaveLogFiles}, {"BM_PlainWrite/", BM_PlainWrite},
        {"BM_LoadZkf/", BM_LoadZkf},           {"BM_LoadLogFiles/", BM_LoadLogFiles},
        {"BM_PlainRead/", BM_PlainRead},       {"BM_PlainReadFresh/", BM_PlainReadFresh}};
    for (const auto& [prefix, function] : benchmarks)
        benchmark::RegisterBenchmark((prefix + name).c_str(), function, c)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

double megabytesPerSecond(qsizetype bytes, double seconds) {
    return seconds > 0 ? double(bytes) / seconds / 1e6 : 0;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printSummary(const std::vector<ArchiveCase>& cases, const SummaryReporter& reporter) {
    std::printf("\nZKF save and load against plain file I/O of the same bytes (MB = 10^6 bytes "
                "of the file; best wall time per run)\n");
    std::printf("%-10s %10s %10s %10s %8s %8s %11s %8s %13s %8s\n", "log", "ZKF bytes", "save MB/s",
                "write MB/s", "ratio", "goal 3x", "stream MB/s", "ratio", "Backup MB/s", "ratio");
    for (const ArchiveCase& c : cases) {
        const double save = reporter.seconds("BM_SaveZkf/" + c.bench->name);
        const double write = reporter.seconds("BM_PlainWrite/" + c.bench->name);
        const double stream = reporter.seconds("BM_SaveZkfStream/" + c.bench->name);
        const double backup = reporter.seconds("BM_SaveLogFiles/" + c.bench->name);
        if (save <= 0 || write <= 0 || stream <= 0 || backup <= 0)
            continue; // filtered out on the command line
        std::printf("%-10s %10lld %10.0f %10.0f %7.2fx %8s %11.0f %7.2fx %13.0f %7.2fx\n",
                    c.bench->name.c_str(), (long long)c.zkf.size(),
                    megabytesPerSecond(c.zkf.size(), save), megabytesPerSecond(c.zkf.size(), write),
                    save / write, verdict(save / write <= kSaveGoal),
                    megabytesPerSecond(c.zkf.size(), stream), stream / write,
                    megabytesPerSecond(c.zkf.size(), backup), backup / write);
    }
    // The plain read lands in a buffer the heap hands back warm from the run before (files
    // below glibc's mmap threshold); the fresh read pays the page faults a first open pays.
    std::printf("\n%-10s %10s %10s %10s %8s %8s %11s %8s %11s %8s %12s\n", "log", "ZKF bytes",
                "load MB/s", "read MB/s", "ratio", "goal 10x", "fresh MB/s", "ratio", "Open MB/s",
                "ratio", "1st load ms");
    for (const ArchiveCase& c : cases) {
        const double load = reporter.seconds("BM_LoadZkf/" + c.bench->name);
        const double read = reporter.seconds("BM_PlainRead/" + c.bench->name);
        const double fresh = reporter.seconds("BM_PlainReadFresh/" + c.bench->name);
        const double open = reporter.seconds("BM_LoadLogFiles/" + c.bench->name);
        if (load <= 0 || read <= 0 || fresh <= 0 || open <= 0)
            continue;
        std::printf("%-10s %10lld %10.0f %10.0f %7.2fx %8s %11.0f %7.2fx %11.0f %7.2fx %12.1f\n",
                    c.bench->name.c_str(), (long long)c.zkf.size(),
                    megabytesPerSecond(c.zkf.size(), load), megabytesPerSecond(c.zkf.size(), read),
                    load / read, verdict(load / read <= kLoadGoal),
                    megabytesPerSecond(c.zkf.size(), fresh), load / fresh,
                    megabytesPerSecond(c.zkf.size(), open), open / read, c.firstLoadSeconds * 1e3);
    }
    std::printf(
        "\nHeap held by a ZKF-loaded two-channel log (rows, times, samples; no raw text)\n");
    std::printf("%-10s %9s %12s %10s %10s\n", "log", "rows", "bytes held", "bytes/row", "goal 200");
    for (const ArchiveCase& c : cases) {
        if (c.bench->channels != 2)
            continue;
        const double perRow = double(c.heldBytes) / c.bench->rows;
        std::printf("%-10s %9d %12zu %10.1f %10s\n", c.bench->name.c_str(), c.bench->rows,
                    c.heldBytes, perRow, verdict(perRow <= kBytesPerRowGoal));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!startBenchmarks(&argc, argv))
        return 1;

    const std::vector<BenchLog> logs = BenchLog::all();
    std::vector<ArchiveCase> cases(logs.size());
    bool prepared = true;
    for (size_t i = 0; i < logs.size() && prepared; ++i) {
        cases[i].bench = &logs[i];
        prepared = prepare(cases[i]);
    }
    SummaryReporter reporter;
    if (prepared) {
        for (const ArchiveCase& c : cases)
            registerBenchmarks(&c);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary(cases, reporter);
    }
    for (const ArchiveCase& c : cases)
        for (const std::string* path : {&c.loadPath, &c.savePath, &c.plainPath})
            if (!path->empty())
                std::remove(path->c_str());
    benchmark::Shutdown();
    return prepared ? 0 : 1;
}
