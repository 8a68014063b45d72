// The data report of a full logger memory (64,900 rows of two channels: 756 pages), set
// against a bare libharu loop that draws the same table texts at the same places into a
// document set up the same way: the least such a report can cost. Also the memory the writing
// takes at its peak.
#include "BenchClock.h"
#include "BenchLogs.h"
#include "BenchStart.h"
#include "SummaryReporter.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <hpdf.h>
#include <memory>
#include <string>

namespace {

constexpr double kSecondsGoal = 0.6;
constexpr double kMegabytesGoal = 60;
constexpr int kRowsPerPage = 86;
constexpr int kRowsPerBlock = 43;

struct PdfCase {
    std::unique_ptr<Log> log;
    QString path;
    int pages = 0;
    qsizetype bytes = 0;
};

PdfReport::Options dataReport() {
    PdfReport::Options options;
    options.dataReport = true;
    options.language = 0;
    return options;
}

// The process's resident memory and its peak since the last reset, in bytes; -1 when the
// system does not give the field in kilobytes ("VmHWM:    1234 kB").
long long statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const char* text = line.c_str() + prefix.size();
        char* end = nullptr;
        const long long kilobytes = std::strtoll(text, &end, 10);
        return end != text && std::strcmp(end, " kB") == 0 ? kilobytes * 1024 : -1;
    }
    return -1;
}

// Sets the peak back to what the process holds now (Linux 4.0 and later).
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

// The table's cells alone: row number, date, time and the two values of each row, centred in
// their columns, one text object a row, 86 rows a page in two blocks, compressed, saved to
// memory.
size_t bareTable(const Log& log) {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Font font = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
    const float widths[] = {39.2f, 64.4f, 49.52f, 51.52f, 43.2f};
    char text[5][32];
    HPDF_Page page = nullptr;
    for (int row = 0; row < log.rowCount(); ++row) {
        if (row % kRowsPerPage == 0) {
            page = HPDF_AddPage(doc);
            HPDF_Page_SetWidth(page, 641);
            HPDF_Page_SetHeight(page, 850);
        }
        const int inPage = row % kRowsPerPage;
        float left = 35 + (inPage >= kRowsPerBlock ? 288 : 0);
        const float baseline = 2 + 738 - 16 * float(inPage % kRowsPerBlock + 1);
        const std::time_t time = std::time_t(log.times().at(row));
        std::tm fields{};
        localtime_r(&time, &fields);
        std::snprintf(text[0], 32, "%d", row + 1);
        std::snprintf(text[1], 32, "%d-%02d-%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                      fields.tm_mday);
        std::snprintf(text[2], 32, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
        for (int k = 0; k < 2; ++k) {
            const LogSample sample = log.channel(k).sample(row);
            if (sample.valid)
                std::snprintf(text[3 + k], 32, "%0.1f", sample.value.toDouble());
            else
                std::snprintf(text[3 + k], 32, "N/A");
        }
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, 10);
        float lineX = 0, lineY = 0;
        for (int column = 0; column < 5; ++column) {
            const HPDF_TextWidth measured =
                HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text[column]),
                                    HPDF_UINT(std::strlen(text[column])));
            const float x = left + (widths[column] - float(measured.width) * 10 / 1000) / 2;
            HPDF_Page_MoveTextPos(page, x - lineX, baseline - lineY);
            lineX = x;
            lineY = baseline;
            HPDF_Page_ShowText(page, text[column]);
            left += widths[column];
        }
        HPDF_Page_EndText(page);
    }
    HPDF_SaveToStream(doc);
    const size_t size = HPDF_GetStreamSize(doc);
    HPDF_Free(doc);
    return size;
}

void BM_PdfDataReport(benchmark::State& state, PdfCase* c) {
    for (auto _ : state) {
        PdfReport report(*c->log, dataReport());
        if (!report.write(c->path)) {
            state.SkipWithError("the report was not written");
            return;
        }
    }
    state.counters["pages"] = c->pages;
}

void BM_PdfDataReportInMemory(benchmark::State& state, PdfCase* c) {
    for (auto _ : state) {
        PdfReport report(*c->log, dataReport());
        const std::optional<QByteArray> bytes = report.build();
        if (!bytes) {
            state.SkipWithError("the report was not built");
            return;
        }
        benchmark::DoNotOptimize(bytes->size());
    }
}

void BM_BareHaruTable(benchmark::State& state, PdfCase* c) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareTable(*c->log));
}

void printSummary(const PdfCase& c, const SummaryReporter& reporter, double firstSeconds,
                  long long peakBytes, long long baseBytes) {
    const double report = reporter.seconds("BM_PdfDataReport");
    const double memory = reporter.seconds("BM_PdfDataReportInMemory");
    const double bare = reporter.seconds("BM_BareHaruTable");
    const double peakMB = double(peakBytes - baseBytes) / 1e6;
    std::printf("\nData report of 64900x2: %d pages, %.1f MB file\n", c.pages,
                double(c.bytes) / 1e6);
    std::printf("  first write of the process  %.3f s\n", firstSeconds);
    std::printf("  write (best)                %.3f s   goal %.1f s: %s\n", report, kSecondsGoal,
                report < kSecondsGoal ? "met" : "NOT met");
    std::printf("  built in memory (best)      %.3f s\n", memory);
    std::printf("  bare libharu table (best)   %.3f s   report / bare %.2fx\n", bare,
                bare > 0 ? report / bare : 0.0);
    if (peakBytes < 0 || baseBytes < 0) {
        std::printf("  memory while writing        not measured: the system gives no peak that "
                    "can be reset\n");
        return;
    }
    std::printf("  memory while writing        %.1f MB above the %.1f MB held before (peak "
                "%.1f MB)   goal %.0f MB: %s\n",
                peakMB, double(baseBytes) / 1e6, double(peakBytes) / 1e6, kMegabytesGoal,
                peakMB < kMegabytesGoal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    if (!startBenchmarks(&argc, argv))
        return 1;
    QTemporaryDir folder;
    PdfCase c;
    c.log = BenchLog::all().front().parse();
    c.path = folder.filePath(QStringLiteral("report.pdf"));
    c.pages = PdfReport(*c.log, dataReport()).pageCount();

    // The first write, as a user's: its peak memory and time.
    const bool reset = resetPeak();
    const long long before = statusBytes("VmRSS");
    bool written = false;
    const double firstSeconds =
        BenchClock::secondsOf([&] { written = PdfReport(*c.log, dataReport()).write(c.path); });
    const long long peak = reset ? statusBytes("VmHWM") : -1;
    if (!written) {
        std::fprintf(stderr, "the report was not written\n");
        return 1;
    }
    c.bytes = QFile(c.path).size();

    benchmark::RegisterBenchmark("BM_PdfDataReport", BM_PdfDataReport, &c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PdfDataReportInMemory", BM_PdfDataReportInMemory, &c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_BareHaruTable", BM_BareHaruTable, &c)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(c, reporter, firstSeconds, peak, before);
    benchmark::Shutdown();
    return 0;
}
