// Saving and loading a logger's full memory (64,900 rows) as a ZKF file, set against a plain
// write and a plain read of the same bytes. Loading includes rebuilding samples and times from
// the rows and the statistics, as the Open command does.
#include "BenchFile.h"
#include "LoggerCsv.h"
#include "SummaryReporter.h"
#include "logdata/CsvParser.h"
#include "logdata/KVFile.h"
#include "logdata/LogArchive.h"
#include "logdata/LogFiles.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<KVFile> log;
    QByteArray archive;
    QString zkfPath;
    std::string plainPath;

    Fixture() : log(std::make_unique<KVFile>()) {
        const std::string csv = LoggerCsv::generate({});
        log->putBytes(0, int64_t(csv.size()), csv.data());
        CsvParser::parse(*log, true, BufferEnd::Complete);
        archive = LogArchive::save(*log);
        zkfPath = dir.filePath(QStringLiteral("LOG.ZKF"));
        plainPath = dir.filePath(QStringLiteral("plain.bin")).toStdString();
        LogFiles::save(*log, zkfPath);
        BenchFile::write(plainPath, archive.data(), size_t(archive.size()));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_SaveZkf(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const QString error = LogFiles::save(*f.log, f.zkfPath);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.archive.size());
}

void BM_PlainWrite(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        BenchFile::write(f.plainPath, f.archive.data(), size_t(f.archive.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.archive.size());
}

// The same bytes through QSaveFile, which syncs the file to disk before it replaces the old one.
void BM_PlainSaveFile(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = QString::fromStdString(f.plainPath);
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(f.archive) != f.archive.size() ||
            !file.commit())
            state.SkipWithError("the plain save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.archive.size());
}

void BM_LoadZkf(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        LogFiles::LoadResult result = LogFiles::load(f.zkfPath);
        if (!result.log || result.log->rowCount() != f.log->rowCount())
            state.SkipWithError("the archive did not load");
        benchmark::DoNotOptimize(result.log.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.archive.size());
}

void BM_PlainRead(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QByteArray bytes = BenchFile::read(f.plainPath);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.archive.size());
}

BENCHMARK(BM_SaveZkf)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSaveFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadZkf)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->UseRealTime()->Unit(benchmark::kMillisecond);

void printRatio(const SummaryReporter& report, const char* what, const char* slow,
                const char* plain, double limit) {
    const double a = report.seconds(slow), b = report.seconds(plain);
    if (a <= 0 || b <= 0)
        return;
    std::printf("%s: %.1fx the plain path (limit %.0fx)\n", what, a / b, limit);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    printRatio(report, "save 64,900 rows", "BM_SaveZkf", "BM_PlainWrite", 3);
    printRatio(report, "save 64,900 rows against QSaveFile", "BM_SaveZkf", "BM_PlainSaveFile", 3);
    printRatio(report, "load 64,900 rows", "BM_LoadZkf", "BM_PlainRead", 10);
    benchmark::Shutdown();
    return 0;
}
