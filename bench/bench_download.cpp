// Live download throughput against a simulated logger over a real socket: the logger is logging
// with a few thousand rows already in its live file, the real link worker runs in real time and
// a device connection fetches the file block by block. The figure counts the bytes from the
// first data block to the last one, so the link's start-up and the identification stay out of
// it, and sets it against the protocol's own limit: a 93-byte block takes 9 frames in, their
// acknowledgement, the 8-byte confirmation and its acknowledgement, 12 pump passes of 1 ms one
// after the other.
//
// Then the same over a wire that loses 2% and 5% of the frames, both ways (a bad cable): every
// lost frame costs a resend, and a lost last chunk or acknowledgement the link's 3 s time-out,
// so these figures are far below the limit; they show what a user of such a cable waits.

#include "BenchSocketLogger.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/framing/Clock.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/LinkWorker.h"
#include "link/worker/ResponseRouter.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/RequestSink.h"
#include "protocol/messages/Request.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace {

constexpr double kBlockBytes = 93;
constexpr double kPassesPerBlock = 12; // of 1 ms each
constexpr double kLimitBytesPerSecond = kBlockBytes * 1000 / kPassesPerBlock;
constexpr double kGoalRatio = 0.95;
// No new block for this long after the first: the download has caught up with the logger.
constexpr int kQuietMs = 1500;
constexpr int kGiveUpMs = 60000;
constexpr int kLossyGiveUpMs = 300000;

// The main window's part of the conversation: messages from the link go to the connection, its
// requests go back to the link, and every growth of the device log is timed.
class DownloadSession : public QObject, public RequestSink, public ConnectionObserver {
public:
    explicit DownloadSession(LinkWorker& worker)
        : worker_(worker), connection_(logs_, *this, *this) {
        clock_.start();
    }

    void send(const Request& request) override {
        worker_.sendMessage(request.message(), request.retries);
    }

    bool started() const { return firstBlockNs >= 0; }
    qint64 nsSinceLastBlock() const { return clock_.nsecsElapsed() - lastBlockNs; }
    const DeviceConnection& connection() const { return connection_; }

    int firstBlockSize = 0;
    int lastSize = 0;
    qint64 firstBlockNs = -1;
    qint64 lastBlockNs = -1;
    int growths = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != LinkMessageEvent::kType)
            return QObject::event(event);
        MessageBuffer message{};
        if (worker_.takeMessageFor(*static_cast<LinkMessageEvent*>(event), message))
            handle(message);
        return true;
    }

private:
    // Each block is timed once the connection has stored it and parsed the log again.
    void handle(const MessageBuffer& message) {
        connection_.handleMessage(message);
        const Log* log = connection_.deviceLog();
        if (!log || log->rawSize() == lastSize)
            return;
        const qint64 now = clock_.nsecsElapsed();
        if (firstBlockNs < 0) {
            firstBlockNs = now;
            firstBlockSize = log->rawSize();
        }
        lastBlockNs = now;
        lastSize = log->rawSize();
        ++growths;
    }

    LinkWorker& worker_;
    LogList logs_;
    DeviceConnection connection_;
    QElapsedTimer clock_;
};

struct Figures {
    int bytes = 0;
    double seconds = 0;
    int totalSize = 0;
    int blocks = 0;
    qint64 startUpMs = 0;
    bool finished = false;
};

// Over a lossy wire a block may take the link's 3 s time-out, twice.
int quietMs(int giveUpMs) {
    return giveUpMs > kGiveUpMs ? 4 * kQuietMs + 2 * 3000 : kQuietMs;
}

Figures download(HidDevice& device, LinkWorker::PumpMode mode, int giveUpMs = kGiveUpMs) {
    SteadyClock clock;
    LinkWorker worker(device, clock, {mode, 500});
    DownloadSession session(worker);
    ResponseRouter router(&session);
    worker.setRouter(&router);
    QElapsedTimer sinceStart;
    sinceStart.start();
    worker.start();

    Figures figures;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        // The connection tells when requests from the end it holds bring nothing; a quiet spell
        // ends the wait as well.
        const bool caughtUp =
            session.started() &&
            (session.connection().catchUp() != DeviceConnection::CatchUp::Behind ||
             session.nsSinceLastBlock() >= quietMs(giveUpMs) * 1000000LL);
        figures.finished = caughtUp;
        if (caughtUp || sinceStart.elapsed() >= giveUpMs)
            loop.quit();
    });
    check.start(std::chrono::milliseconds(50));
    loop.exec();
    worker.stop();

    // The first block's bytes came at its own time: only what came after it is counted.
    figures.bytes = session.lastSize - session.firstBlockSize;
    figures.seconds = double(session.lastBlockNs - session.firstBlockNs) * 1e-9;
    figures.totalSize = session.lastSize;
    figures.blocks = session.growths;
    figures.startUpMs = session.firstBlockNs / 1000000;
    return figures;
}

// The rows after NAME (--rows=2000), kept within what a logger's file holds; the fallback when
// the option is not given, none (and a message) when it is not a whole number.
std::optional<int> rowsOption(int argc, char** argv, const char* name, int fallback) {
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) != 0)
            continue;
        const char* text = argv[i] + length;
        const char* end = text + std::strlen(text);
        int rows = 0;
        const auto [stop, error] = std::from_chars(text, end, rows);
        if (error != std::errc{} || stop != end) {
            std::fprintf(stderr, "bench_download: %s takes a whole number of rows, not \"%s\"\n",
                         name, text);
            return std::nullopt;
        }
        return std::clamp(rows, 10, 64900);
    }
    return fallback;
}

// A logger of its own for each run, so that the runs share nothing. None (and a message) when
// the logger cannot be reached: the caller ends, after this logger's thread has been stopped.
std::optional<Figures> downloadFrom(const SimLoggerConfig& config, const SimFaultRates& faults,
                                    const QString& name, LinkWorker::PumpMode mode, int giveUpMs) {
    QTemporaryDir directory;
    BenchSocketLogger logger(directory.path(), name, config, faults);
    SimSocketPlatform platform(directory.path());
    HidDevice device(platform);
    if (!logger.isListening() || !device.findLogger() || !device.openLogger()) {
        std::fprintf(stderr, "bench_download: the simulated logger cannot be reached\n");
        return std::nullopt;
    }
    return download(device, mode, giveUpMs);
}

void printFigures(const char* loop, const Figures& figures, bool goalApplies = true) {
    const double rate = figures.seconds > 0 ? figures.bytes / figures.seconds : 0;
    const double ratio = rate / kLimitBytesPerSecond;
    std::printf("  %-24s %8d %8d %9.3f %10.0f %10.0f %8.1f%%  %s\n", loop, figures.totalSize,
                figures.bytes, figures.seconds, rate, kLimitBytesPerSecond, 100 * ratio,
                !figures.finished     ? "UNFINISHED"
                : !goalApplies        ? "-"
                : ratio >= kGoalRatio ? "met"
                                      : "MISSED");
    const double msPerBlock =
        figures.blocks > 1 ? 1000 * figures.seconds / (figures.blocks - 1) : 0;
    std::printf("  %-24s first block after %lld ms, %d blocks, %.2f ms a block (limit %.0f)\n", "",
                static_cast<long long>(figures.startUpMs), figures.blocks, msPerBlock,
                kPassesPerBlock);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SimLoggerConfig config;
    config.logging = true;
    const std::optional<int> rows = rowsOption(argc, argv, "--rows=", 2000);
    const std::optional<int> lossyRows = rowsOption(argc, argv, "--lossy-rows=", 300);
    if (!rows || !lossyRows)
        return 2;
    config.rowsLogged = *rows;
    SimLoggerConfig lossyConfig = config;
    lossyConfig.rowsLogged = *lossyRows;

    std::printf("Live download, simulated %s logging with %d rows, over a Unix socket\n",
                qPrintable(config.model), config.rowsLogged);
    std::printf("Limit: %.0f bytes per block in %.0f passes of 1 ms = %.0f bytes/s; goal %.0f%%\n",
                kBlockBytes, kPassesPerBlock, kLimitBytesPerSecond, 100 * kGoalRatio);
    std::printf("  %-24s %8s %8s %9s %10s %10s %9s  %s\n", "loop", "file", "bytes", "seconds",
                "bytes/s", "limit", "ratio", "goal");
    using Mode = LinkWorker::PumpMode;
    // One download and its figures; false when its logger could not be reached.
    const auto run = [](const char* loop, const SimLoggerConfig& runConfig,
                        const SimFaultRates& faults, const QString& name, Mode mode, int giveUpMs,
                        bool goalApplies) {
        const std::optional<Figures> figures =
            downloadFrom(runConfig, faults, name, mode, giveUpMs);
        if (figures)
            printFigures(loop, *figures, goalApplies);
        return figures.has_value();
    };
    const bool goal = true;
    if (!run("wait for work", config, {}, "clean", Mode::WaitForWork, kGiveUpMs, goal) ||
        !run("pass every millisecond", config, {}, "clean-ms", Mode::EveryMillisecond, kGiveUpMs,
             goal))
        return 1;
    std::printf("Over a wire that loses frames, %d rows (the goal does not apply)\n",
                lossyConfig.rowsLogged);
    const bool noGoal = false;
    if (!run("2% of frames lost", lossyConfig, {0.02, 0, 0}, "loss2", Mode::WaitForWork,
             kLossyGiveUpMs, noGoal) ||
        !run("5% of frames lost", lossyConfig, {0.05, 0, 0}, "loss5", Mode::WaitForWork,
             kLossyGiveUpMs, noGoal))
        return 1;
    return 0;
}
