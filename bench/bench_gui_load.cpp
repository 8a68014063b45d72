// Opening a full logger CSV file in the main window, offscreen: the file reader thread with its
// 100-byte pieces, the progress reports handled on the UI thread, then the parse, the
// statistics, the table and the pages, until the window shows the log. Set against reading the
// same file into memory in one read. Also the longest time the UI thread was kept from its
// event loop during the load and the resident memory with the log open.
// With --cancel-load=MB instead: the time from a cancel to an idle window, for a file of that
// size cancelled half way through its read; with --cancel-parse=MB the same half way through
// the parse of its text. With --load=MB: a file of that size loaded whole, with the longest
// stretch the UI thread was kept from its event loop in each stage of the load.
#include "BenchClock.h"
#include "BenchFile.h"
#include "LoggerCsv.h"
#include "SummaryReporter.h"
#include "link/LinkStack.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/record/Log.h"
#include "protocol/drive/SimDriveVolumeSource.h"
#include "shell/loading/FileReadReportEvent.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/logger/WindowLink.h"
#include "shell/pages/PageTabs.h"
#include "shell/pages/StatisticsPage.h"
#include "shell/table/DataTable.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SharedFonts.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using Report = FileReadReportEvent::What;

constexpr int kRows = 64900;
constexpr int kChannels = 2;
constexpr double kLoadGoalMs = 150;
constexpr double kBlockedGoalMs = 30;
constexpr double kResidentGoalMB = 80;
constexpr int kTimeOutMs = 20000;

// Resident memory of the process in MB (10^6 bytes), from VmRSS.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024 / 1e6;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The time the file reader thread has been on a processor, from the kernel's scheduler figures
// (nanoseconds, unlike the clock ticks of /proc/.../stat); 0 when it is not found. The reader
// thread carries its class name, as far as the kernel keeps of it (15 bytes), and only the
// current window's reader is running.
double readerThreadCpuSeconds() {
    const QByteArray readerName =
        QByteArray(FileReaderThread::staticMetaObject.className()).left(15);
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != readerName)
            continue;
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!schedstat.open(QIODevice::ReadOnly))
            return 0;
        return schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return 0;
}

// The window's link with no logger behind it: nothing is ever found, nothing comes.
class NoLoggerLink : public WindowLink {
public:
    void send(const Request&) override {}
    void registerForNotices(QObject*) override {}
    Notice searchAndOpen() override { return Notice::NoLogger; }
    bool isOpen() const override { return false; }
    QString devicePath() const override { return {}; }
    Notice handleNotice(const DeviceChangeEvent&) override { return Notice::NothingChanged; }
    bool takeMessage(const LinkMessageEvent&, MessageBuffer&) override { return false; }
    void setReceiver(QObject*) override {}
    void forward(const MessageBuffer&) override {}
    void startWorkers(QObject*) override {}
    void stopWorkers() override {}
};

// The application object times every event it delivers on the UI thread (nested deliveries
// count with the outer one; the file reader thread's own events are left out): per kind, the
// time spent in all of them and the longest one. The file reader's reports are told apart by
// what they report.
class TimingApplication : public QApplication {
public:
    struct Tally {
        int count = 0;
        double seconds = 0;
        double longest = 0;
    };

    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing_ || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        if (depth_ > 0)
            return event->type() == QEvent::Paint && isReport(outerKind_)
                       ? timedNestedPaint(receiver, event)
                       : QApplication::notify(receiver, event);
        const int kind = kindOf(event);
        outerKind_ = kind;
        ++depth_;
        const auto start = std::chrono::steady_clock::now();
        if (kind == reportKind(Report::Done))
            doneStarted_ = start;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        add(kind, start);
        return handled;
    }

    // A paint sent from within a report, as QWidget::repaint does: counted on its own, its time
    // is part of the report's as well.
    bool timedNestedPaint(QObject* receiver, QEvent* event) {
        const auto start = std::chrono::steady_clock::now();
        const bool handled = QApplication::notify(receiver, event);
        add(kNestedPaintKind, start);
        return handled;
    }

    void add(int kind, std::chrono::steady_clock::time_point start) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Tally& tally = tallies_[kind];
        ++tally.count;
        tally.seconds += seconds;
        tally.longest = std::max(tally.longest, seconds);
    }

    // When the handling of the read's end began.
    std::chrono::steady_clock::time_point doneStarted() const { return doneStarted_; }

    void startTiming() {
        tallies_.clear();
        timing_ = true;
    }
    void stopTiming() { timing_ = false; }
    const std::map<int, Tally>& tallies() const { return tallies_; }

    // A report 2025 of each kind as a kind of its own, beside the plain event types.
    static constexpr int kReportKind = 100000;
    static int reportKind(Report what) { return kReportKind + int(what); }
    static constexpr int kNestedPaintKind = 200000;

    int count(int kind) const {
        const auto at = tallies_.find(kind);
        return at == tallies_.end() ? 0 : at->second.count;
    }

private:
    static int kindOf(const QEvent* event) {
        if (event->type() == FileReadReportEvent::kType)
            return reportKind(static_cast<const FileReadReportEvent*>(event)->what());
        return int(event->type());
    }

    static bool isReport(int kind) { return kind >= kReportKind && kind < kNestedPaintKind; }

    bool timing_ = false;
    int depth_ = 0;
    int outerKind_ = 0;
    std::chrono::steady_clock::time_point doneStarted_;
    std::map<int, Tally> tallies_;
};

TimingApplication* timingApp() {
    return static_cast<TimingApplication*>(QCoreApplication::instance());
}

// A main window as the program makes it, shown, with a running file reader, no logger and an
// empty drive folder. Message boxes are answered at once so that an error cannot hang the run.
class BenchWindow {
public:
    BenchWindow() : volumes(folder.path(), QStringLiteral("logger")) {
        MessageBoxes::setInterceptor([this](const MessageBoxes::Request&) {
            ++boxes;
            return MessageBoxes::Answer::Ok;
        });
        window = std::make_unique<MainWindow>(link, reader, volumes, 0);
        window->resize(1180, 720);
        window->show();
        reader.startThread(window.get());
        QCoreApplication::processEvents(); // the first paint and layout, before any load
    }
    ~BenchWindow() {
        reader.stop();
        // Hidden first, as closing it does in the program: a window destroyed while shown hides
        // its children from ~QWidget, after its log list is gone, and the table's header then
        // asks the freed log for its headings.
        window->hide();
        window.reset();
        MessageBoxes::setInterceptor(nullptr);
    }

    bool showsWholeLog() const {
        return window->table()->model()->rowCount() == kRows &&
               !window->tabs()->statisticsPage()->lines().empty() &&
               !window->clientArea()->isProgressShown();
    }

    QTemporaryDir folder;
    SimDriveVolumeSource volumes;
    NoLoggerLink link;
    FileReaderThread reader;
    std::unique_ptr<MainWindow> window;
    int boxes = 0;
};

// The steps of the handling of the read's end (2025 done), taken one by one on the window's
// loaded log through the window's own parts, in ms.
struct DonePhases {
    double parse = 0;
    double statistics = 0;
    double table = 0;
    double pages = 0;
    double paint = 0; // the events that follow: the table and the pages painted
};

template <typename Work> double millisecondsOf(Work&& work) {
    return BenchClock::secondsOf(work) * 1e3;
}

DonePhases timeDonePhases(BenchWindow& bench) {
    DonePhases phases;
    MainWindow& window = *bench.window;
    Log* log = window.logs().current();
    window.table()->clearTable();
    log->clearRowsAndSamples();
    phases.parse =
        millisecondsOf([&] { CsvParser::parse(*log, true, BufferEnd::Complete, nullptr); });
    phases.statistics = millisecondsOf([&] { log->computeStatistics(); });
    phases.table = millisecondsOf([&] { window.table()->fill(log); });
    phases.pages = millisecondsOf([&] { window.tabs()->refreshPages(); });
    phases.paint = millisecondsOf([] { QCoreApplication::processEvents(); });
    return phases;
}

struct LoadFigures {
    bool complete = false;
    double seconds = 0;
    double longestGapSeconds = 0;  // the UI thread kept from its event loop
    int progressInLongestGap = 0;  // progress reports 2025 handled in that stretch
    bool doneInLongestGap = false; // whether the parse and the views were in it
    double untilDoneSeconds = 0;   // from the open to the handling of the read's end
    double readerCpuSeconds = 0;   // the file reader thread on a processor during the load
    double residentBeforeMB = 0;
    double residentLoadedMB = 0;
    std::map<int, TimingApplication::Tally> events;
};

// The UI thread's blocking is measured by a 0 ms timer in the window's own event loop: Qt fires
// such a timer on every pass of the loop, so the largest gap between two firings is the longest
// stretch in which the loop did something else (a batch of posted reports, the parse with the
// views, a paint) and would not have answered the user. openFile itself runs from the loop too,
// as the Open command does, and counts as one of those stretches. The load is done when the
// table holds every row, the statistics page has its lines and the progress bar is gone.
LoadFigures loadInWindow(BenchWindow& bench, const QString& path) {
    LoadFigures figures;
    figures.residentBeforeMB = residentMegabytes();
    const double readerBefore = readerThreadCpuSeconds();
    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(0);
    ticker.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock, sinceTick;
    int progressBefore = 0, doneBefore = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const int progress = timingApp()->count(TimingApplication::reportKind(Report::Progress));
        const int done = timingApp()->count(TimingApplication::reportKind(Report::Done));
        const double gap = double(sinceTick.nsecsElapsed()) / 1e9;
        if (gap > figures.longestGapSeconds) {
            figures.longestGapSeconds = gap;
            figures.progressInLongestGap = progress - progressBefore;
            figures.doneInLongestGap = done > doneBefore;
        }
        progressBefore = progress;
        doneBefore = done;
        sinceTick.start();
        if (bench.showsWholeLog()) {
            figures.seconds = double(clock.nsecsElapsed()) / 1e9;
            figures.complete = true;
            loop.quit();
        } else if (clock.elapsed() > kTimeOutMs) {
            loop.quit();
        }
    });
    std::chrono::steady_clock::time_point opened;
    QTimer::singleShot(0, [&] {
        timingApp()->startTiming();
        opened = std::chrono::steady_clock::now();
        clock.start();
        sinceTick.start();
        bench.window->openFile(path);
        ticker.start();
    });
    loop.exec();
    timingApp()->stopTiming();
    figures.readerCpuSeconds = readerThreadCpuSeconds() - readerBefore;
    figures.events = timingApp()->tallies();
    figures.untilDoneSeconds =
        std::chrono::duration<double>(timingApp()->doneStarted() - opened).count();
    figures.residentLoadedMB = residentMegabytes();
    return figures;
}

void BM_GuiLoadCsv(benchmark::State& state, const QString* path) {
    double longestGap = 0, residentBefore = 0, residentLoaded = 0;
    for (auto _ : state) {
        BenchWindow bench; // a fresh window: its log list has never seen the file
        const LoadFigures figures = loadInWindow(bench, *path);
        if (!figures.complete || bench.boxes > 0) {
            state.SkipWithError("the window did not show the whole log");
            break;
        }
        state.SetIterationTime(figures.seconds);
        longestGap = std::max(longestGap, figures.longestGapSeconds);
        residentBefore = std::max(residentBefore, figures.residentBeforeMB);
        residentLoaded = std::max(residentLoaded, figures.residentLoadedMB);
    }
    state.counters["ui_blocked_ms"] = longestGap * 1e3;
    state.counters["rss_before_MB"] = residentBefore;
    state.counters["rss_loaded_MB"] = residentLoaded;
}

void BM_PlainRead(benchmark::State& state, const std::string* path) {
    int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray read = BenchFile::read(*path);
        benchmark::DoNotOptimize(read.data());
        bytes += read.size();
    }
    state.SetBytesProcessed(bytes);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

QString kindName(int kind) {
    if (kind == TimingApplication::kNestedPaintKind)
        return QStringLiteral("  paints within the reports (repaint)");
    if (kind >= TimingApplication::kReportKind) {
        switch (Report(kind - TimingApplication::kReportKind)) {
        case Report::Progress:
            return QStringLiteral("2025 progress");
        case Report::Done:
            return QStringLiteral("2025 done: parse, statistics, table, pages");
        case Report::Failed:
            return QStringLiteral("2025 failed");
        }
    }
    switch (kind) {
    case QEvent::Timer:
        return QStringLiteral("timer (the bench's 0 ms ticker among them)");
    case QEvent::MetaCall:
        return QStringLiteral("queued call (openFile)");
    case QEvent::UpdateRequest:
        return QStringLiteral("update request (paint)");
    case QEvent::LayoutRequest:
        return QStringLiteral("layout request");
    default:
        return QStringLiteral("event type %1").arg(kind);
    }
}

// Where the UI thread's time went in one load: per kind of event, how many, their total and the
// longest single one.
void printEventSummary(const LoadFigures& figures) {
    std::printf("\nEvents the UI thread handled during the first load (in ms)\n");
    std::printf("%-46s %7s %9s %9s\n", "event", "count", "total", "longest");
    double total = 0;
    for (const auto& [kind, tally] : figures.events) {
        std::printf("%-46s %7d %9.2f %9.2f\n", qPrintable(kindName(kind)), tally.count,
                    tally.seconds * 1e3, tally.longest * 1e3);
        if (kind != TimingApplication::kNestedPaintKind) // already in its report's time
            total += tally.seconds;
    }
    std::printf("%-46s %7s %9.2f   of a load of %.2f ms\n", "all events", "", total * 1e3,
                figures.seconds * 1e3);
    const auto done = figures.events.find(TimingApplication::reportKind(Report::Done));
    if (done != figures.events.end())
        std::printf("from the open to the read's end (the reader's pieces and their reports) "
                    "%.2f ms, its handling %.2f ms, after it until the window shows the log "
                    "%.2f ms\n",
                    figures.untilDoneSeconds * 1e3, done->second.seconds * 1e3,
                    (figures.seconds - figures.untilDoneSeconds - done->second.seconds) * 1e3);
    std::printf("the file reader thread was on a processor %.2f ms of the load\n",
                figures.readerCpuSeconds * 1e3);
    std::printf("the longest stretch without a pass of the event loop, %.2f ms, handled %d "
                "progress reports%s\n",
                figures.longestGapSeconds * 1e3, figures.progressInLongestGap,
                figures.doneInLongestGap ? " and the parse with the views" : "");
}

void printSummary(const LoadFigures& first, const SummaryReporter& reporter, size_t bytes) {
    const double load = reporter.seconds("BM_GuiLoadCsv");
    const double read = reporter.seconds("BM_PlainRead");
    std::printf("\nOpening a %d-row, %d-channel logger CSV file (%zu bytes) in the main window "
                "(best wall time per run)\n",
                kRows, kChannels, bytes);
    if (load > 0)
        std::printf("load %.1f ms (goal %.0f ms: %s), first load of the process %.1f ms\n",
                    load * 1e3, kLoadGoalMs, verdict(load * 1e3 <= kLoadGoalMs),
                    first.seconds * 1e3);
    if (load > 0 && read > 0)
        std::printf("plain read of the file in one read %.3f ms: the load takes %.0fx\n",
                    read * 1e3, load / read);
    std::printf("UI thread blocked at most %.1f ms in the first load (goal %.0f ms: %s)\n",
                first.longestGapSeconds * 1e3, kBlockedGoalMs,
                verdict(first.longestGapSeconds * 1e3 <= kBlockedGoalMs));
    std::printf("resident memory %.1f MB before the open, %.1f MB with the log open "
                "(goal %.0f MB: %s)\n",
                first.residentBeforeMB, first.residentLoadedMB, kResidentGoalMB,
                verdict(first.residentLoadedMB <= kResidentGoalMB));
}

// --cancel-load=MB: a CSV file of that many MB (10^6 bytes) in a temporary folder, opened in the
// window; when the reader has read half of it, the user's cancel is posted to the window, as a
// click arrives, behind whatever reports wait there. Measured from that moment: until the
// window handles the cancel, until the reader has stopped and let go of the file, and until the
// window is idle (every report that was on its way handled). The file is deleted afterwards.
struct CancelFigures {
    std::int64_t fileBytes = 0;
    std::int64_t bytesRead = 0;
    double readSeconds = 0; // from the open to the cancel
    double handledMs = 0;
    double cancelHandlingMs = 0; // the UI thread in the window's cancel
    double readerStoppedMs = 0;
    double idleMs = 0;
    double residentReadingMB = 0;
    double residentAfterMB = 0;
};

bool writeLongCsv(const std::string& path, std::int64_t bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::string rows;
    while (rows.size() < 1'000'000)
        rows += "2024-03-05,08:00:00,20.5,41.2\r\n";
    bool written = std::fputs("Date,Time,T.(C),H.(%)\r\n", file) >= 0;
    for (std::int64_t at = 0; written && at < bytes; at += std::int64_t(rows.size()))
        written = std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    return std::fclose(file) == 0 && written;
}

// A CSV file of that many MB (10^6 bytes) as LONG.CSV in a temporary folder of its own,
// deleted with it; an invalid folder when it cannot be written.
struct LongCsvFile {
    explicit LongCsvFile(std::int64_t megabytes)
        : folder(QDir::tempPath() + QStringLiteral("/tavrix-long-XXXXXX")),
          path(folder.filePath(QStringLiteral("LONG.CSV"))) {
        written = folder.isValid() && writeLongCsv(path.toStdString(), megabytes * 1'000'000);
        if (!written)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    std::int64_t bytes() const { return QFileInfo(path).size(); }

    QTemporaryDir folder;
    QString path;
    bool written = false;
};

template <typename Done> bool runLoopUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > qint64{10} * 60 * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Idle: a call posted now runs once everything posted before it has been handled.
std::chrono::steady_clock::time_point whenIdle(BenchWindow& bench) {
    std::chrono::steady_clock::time_point idle;
    bool drained = false;
    QMetaObject::invokeMethod(
        bench.window.get(),
        [&] {
            idle = std::chrono::steady_clock::now();
            drained = true;
        },
        Qt::QueuedConnection);
    runLoopUntil([&] { return drained; });
    return idle;
}

// The user's cancel posted to the window, as a click arrives, behind whatever waits there; the
// times when the window took it and when it was done with it.
void postCancel(BenchWindow& bench, std::chrono::steady_clock::time_point& handled,
                std::chrono::steady_clock::time_point& handledEnd) {
    QMetaObject::invokeMethod(
        bench.window.get(),
        [&bench, &handled, &handledEnd] {
            handled = std::chrono::steady_clock::now();
            bench.window->cancelLoad();
            handledEnd = std::chrono::steady_clock::now();
        },
        Qt::QueuedConnection);
}

void printWindowState(BenchWindow& bench) {
    std::printf("  window: %s, %d log(s), message line \"%s\"\n",
                bench.window->logs().current() ? "a log shown" : "no log shown",
                bench.window->logs().count(),
                qPrintable(bench.window->clientArea()->messageLine()->text()));
}

int measureCancel(std::int64_t megabytes) {
    using Clock = std::chrono::steady_clock;
    const LongCsvFile file(megabytes);
    if (!file.written)
        return 1;
    const QString& path = file.path;
    CancelFigures figures;
    figures.fileBytes = file.bytes();
    const std::int64_t cancelAt = figures.fileBytes / 2 / 100 * 100;
    BenchWindow bench;
    std::atomic<bool> cancelPosted = false;
    Clock::time_point opened, cancelled, handled, handledEnd, readerStopped, idle;
    bench.reader.worker().setPieceHook([&](std::int64_t bytesRead) {
        if (bytesRead != cancelAt)
            return;
        cancelled = Clock::now();
        figures.bytesRead = bytesRead;
        figures.residentReadingMB = residentMegabytes();
        postCancel(bench, handled, handledEnd);
        cancelPosted = true;
    });
    const FileReadWorker& worker = bench.reader.worker();
    // Watched from a thread of its own, so that the window's loop does not delay the figure.
    std::atomic<bool> stopped = false;
    std::thread watcher([&] {
        while (!cancelPosted || worker.isBusy() || worker.hasOpenFile())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        readerStopped = Clock::now();
        stopped = true;
    });
    opened = Clock::now();
    bench.window->openFile(path);
    const bool cancelledInTime =
        runLoopUntil([&] { return stopped && handledEnd != Clock::time_point(); });
    watcher.join();
    if (!cancelledInTime) {
        std::fprintf(stderr, "the load was not cancelled\n");
        return 1;
    }
    idle = whenIdle(bench);
    figures.residentAfterMB = residentMegabytes();
    figures.readSeconds = ms(opened, cancelled) / 1e3;
    figures.handledMs = ms(cancelled, handled);
    figures.cancelHandlingMs = ms(handled, handledEnd);
    figures.readerStoppedMs = ms(cancelled, readerStopped);
    figures.idleMs = ms(cancelled, idle);

    std::printf("cancelled load of a %.0f MB CSV file after %.0f MB read in %.2f s (%.0f MB/s)\n",
                double(figures.fileBytes) / 1e6, double(figures.bytesRead) / 1e6,
                figures.readSeconds, double(figures.bytesRead) / 1e6 / figures.readSeconds);
    std::printf("  cancel handled by the window after %8.2f ms\n", figures.handledMs);
    std::printf("  the window's cancel took           %8.2f ms\n", figures.cancelHandlingMs);
    std::printf("  reader stopped, file closed after  %8.2f ms\n", figures.readerStoppedMs);
    std::printf("  window idle after                  %8.2f ms\n", figures.idleMs);
    std::printf("  resident memory while reading %.0f MB, after the cancel %.0f MB\n",
                figures.residentReadingMB, figures.residentAfterMB);
    printWindowState(bench);
    return 0;
}

// The rows writeLongCsv writes for a file of that size.
int longCsvRows(std::int64_t fileBytes) {
    return int((fileBytes - 23) / 31);
}

// Where a load is, for the figures of each stage.
enum class LoadStage { Read, Parse, Views };

LoadStage stageOf(BenchWindow& bench) {
    if (bench.reader.logBeingRead())
        return LoadStage::Read;
    return bench.window->clientArea()->isCancelShown() ? LoadStage::Parse : LoadStage::Views;
}

// --load=MB: a CSV file of that many MB opened in the window until the table holds every row
// and the progress bar is gone. A 0 ms timer in the window's loop measures the longest
// stretches without a pass of the loop, by the stage the load was in when the stretch began.
int measureLongLoad(std::int64_t megabytes) {
    const LongCsvFile file(megabytes);
    if (!file.written)
        return 1;
    const QString& path = file.path;
    const std::int64_t fileBytes = file.bytes();
    const int rows = longCsvRows(fileBytes);
    BenchWindow bench;
    const double residentBefore = residentMegabytes();
    std::map<LoadStage, double> longest;
    std::map<LoadStage, double> stageSeconds;
    QElapsedTimer clock, sinceTick;
    LoadStage stage = LoadStage::Read;
    QTimer ticker;
    ticker.setInterval(0);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double gap = double(sinceTick.nsecsElapsed()) / 1e9;
        longest[stage] = std::max(longest[stage], gap);
        stageSeconds[stage] += gap;
        sinceTick.start();
        stage = stageOf(bench);
    });
    clock.start();
    sinceTick.start();
    bench.window->openFile(path);
    ticker.start();
    const bool loaded = runLoopUntil([&] {
        return bench.window->table()->model()->rowCount() == rows &&
               !bench.window->clientArea()->isProgressShown();
    });
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double lastGap = double(sinceTick.nsecsElapsed()) / 1e9;
    longest[stage] = std::max(longest[stage], lastGap);
    stageSeconds[stage] += lastGap;
    const double residentLoaded = residentMegabytes();
    if (!loaded || bench.boxes > 0) {
        std::fprintf(stderr, "the window did not show the whole log\n");
        return 1;
    }
    std::printf("loaded a %.0f MB CSV file (%d rows) in %.2f s\n", double(fileBytes) / 1e6, rows,
                seconds);
    const char* names[] = {"read", "parse", "statistics, table, pages and chart"};
    for (const LoadStage each : {LoadStage::Read, LoadStage::Parse, LoadStage::Views})
        std::printf("  %-36s %8.2f s, the UI thread kept from its loop at most %8.2f ms\n",
                    names[int(each)], stageSeconds[each], longest[each] * 1e3);
    std::printf("  resident memory %.0f MB before, %.0f MB with the log shown\n", residentBefore,
                residentLoaded);
    const DonePhases phases = timeDonePhases(bench);
    std::printf("  again on the loaded log (ms): parse in one go %.0f, statistics %.0f, table "
                "fill %.0f, pages %.0f, the paint after them %.0f\n",
                phases.parse, phases.statistics, phases.table, phases.pages, phases.paint);
    return 0;
}

// --cancel-parse=MB: as --cancel-load, but the cancel comes when the bar shows the parse of the
// text half way.
int measureCancelledParse(std::int64_t megabytes) {
    using Clock = std::chrono::steady_clock;
    const LongCsvFile file(megabytes);
    if (!file.written)
        return 1;
    const QString& path = file.path;
    const std::int64_t fileBytes = file.bytes();
    BenchWindow bench;
    QProgressBar* bar = bench.window->clientArea()->progressBar();
    Clock::time_point opened, cancelled, handled, handledEnd, idle;
    double residentParsing = 0;
    bool posted = false;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (posted || stageOf(bench) != LoadStage::Parse || value < fileBytes / 2)
            return;
        posted = true;
        cancelled = Clock::now();
        residentParsing = residentMegabytes();
        postCancel(bench, handled, handledEnd);
    });
    opened = Clock::now();
    bench.window->openFile(path);
    if (!runLoopUntil([&] { return handledEnd != Clock::time_point(); })) {
        std::fprintf(stderr, "the parse was not cancelled\n");
        return 1;
    }
    idle = whenIdle(bench);
    std::printf("cancelled the parse of a %.0f MB CSV file half way, %.2f s after the open\n",
                double(fileBytes) / 1e6, ms(opened, cancelled) / 1e3);
    std::printf("  cancel handled by the window after %8.2f ms\n", ms(cancelled, handled));
    std::printf("  the window's cancel took           %8.2f ms\n", ms(handled, handledEnd));
    std::printf("  window idle after                  %8.2f ms\n", ms(cancelled, idle));
    std::printf("  resident memory while parsing %.0f MB, after the cancel %.0f MB\n",
                residentParsing, residentMegabytes());
    printWindowState(bench);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // With TZ unset glibc's mktime looks at /etc/localtime on every call.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    const std::pair<QString, int (*)(std::int64_t)> modes[] = {
        {QStringLiteral("--cancel-load="), measureCancel},
        {QStringLiteral("--cancel-parse="), measureCancelledParse},
        {QStringLiteral("--load="), measureLongLoad},
    };
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        for (const auto& [option, measure] : modes) {
            if (!arg.startsWith(option))
                continue;
            bool ok = false;
            const std::int64_t megabytes = arg.mid(option.size()).toLongLong(&ok);
            if (!ok || megabytes <= 0) {
                std::fprintf(stderr, "%s wants a size in MB\n", qPrintable(option));
                return 1;
            }
            SharedFonts::create();
            return measure(megabytes);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SharedFonts::create();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("BENCH.CSV"));
    const std::string localPath = path.toStdString();
    std::string csv = LoggerCsv::generate({.rows = kRows, .channels = kChannels});
    const size_t bytes = csv.size();
    if (!folder.isValid() || !BenchFile::write(localPath, csv.data(), bytes)) {
        std::fprintf(stderr, "cannot write %s\n", localPath.c_str());
        return 1;
    }
    csv = std::string(); // the window's resident memory without the bench's own copy

    // The first load of the process, before the benchmarks: the resident memory the user sees
    // and where the UI thread's time goes.
    LoadFigures first;
    DonePhases phases;
    {
        BenchWindow bench;
        first = loadInWindow(bench, path);
        if (!first.complete) {
            std::fprintf(stderr, "the window did not show the whole log of %s\n",
                         localPath.c_str());
            return 1;
        }
        phases = timeDonePhases(bench);
    }

    benchmark::RegisterBenchmark("BM_GuiLoadCsv", BM_GuiLoadCsv, &path)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainRead", BM_PlainRead, &localPath)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    printSummary(first, reporter, bytes);
    printEventSummary(first);
    std::printf("\nThe steps of the read's end, again on the loaded log (in ms): parse %.2f, "
                "statistics %.2f, table fill %.2f, pages %.2f, the paint after them %.2f\n",
                phases.parse, phases.statistics, phases.table, phases.pages, phases.paint);
    benchmark::Shutdown();
    return 0;
}
