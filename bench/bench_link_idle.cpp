// Processor time of the link worker while a logger is connected and idle: the logger sends its
// status response every 500 ms and the program asks nothing. The worker runs once as the loop
// that passes every millisecond and once as the loop that waits for a report, a queued
// message or the next link timer, against the same simulated logger in the same run; each
// figure is the worker thread's own processor time over the wall time.

#include "BenchSocketLogger.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/framing/Clock.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/LinkWorker.h"
#include "link/worker/ResponseRouter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <pthread.h>
#include <string>

namespace {

constexpr double kGoalPercent = 0.2;

// The main window's part: one message taken per announcement.
class MessageTaker : public QObject {
public:
    LinkWorker* worker = nullptr;
    int taken = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != LinkMessageEvent::kType)
            return QObject::event(event);
        MessageBuffer buffer{};
        if (worker && worker->takeMessage(buffer))
            ++taken;
        return true;
    }
};

struct Figures {
    double cpuPercent = 0;
    int messages = 0;
};

double threadCpuSeconds(pthread_t thread) {
    clockid_t clock{};
    timespec time{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &time) != 0)
        return 0;
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

void runEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

Figures measure(HidDevice& device, LinkWorker::PumpMode mode, double seconds) {
    SteadyClock clock;
    MessageTaker mainWindow;
    ResponseRouter router(&mainWindow);
    LinkWorker worker(device, clock, {mode, 500});
    mainWindow.worker = &worker;
    worker.setRouter(&router);
    worker.start();
    // The link's start-up message waits for its time-out first.
    runEventsFor(3500);

    const int takenBefore = mainWindow.taken;
    const double cpuBefore = threadCpuSeconds(worker.nativeHandle());
    const double wallBefore = wallSeconds();
    runEventsFor(int(seconds * 1000));
    const double cpu = threadCpuSeconds(worker.nativeHandle()) - cpuBefore;
    const double wall = wallSeconds() - wallBefore;
    Figures figures{100 * cpu / wall, mainWindow.taken - takenBefore};
    worker.stop();
    return figures;
}

// The seconds of each loop (--seconds=5, at least half a second); none (and a message) for a
// value that is not a number.
std::optional<double> secondsFrom(int argc, char** argv) {
    const char* const name = "--seconds=";
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) != 0)
            continue;
        const char* text = argv[i] + length;
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        if (end == text || *end != '\0' || !std::isfinite(seconds)) {
            std::fprintf(stderr, "bench_link_idle: %s takes a number of seconds, not \"%s\"\n",
                         name, text);
            return std::nullopt;
        }
        return std::max(0.5, seconds);
    }
    return 5;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::optional<double> loopSeconds = secondsFrom(argc, argv);
    if (!loopSeconds)
        return 2;
    const double seconds = *loopSeconds;
    QTemporaryDir directory;
    BenchSocketLogger logger(directory.path(), QStringLiteral("idle"));
    SimSocketPlatform platform(directory.path());
    HidDevice device(platform);
    if (!logger.isListening() || !device.findLogger()) {
        std::fprintf(stderr, "bench_link_idle: the simulated logger cannot be reached\n");
        return 1;
    }
    device.openLogger();

    std::printf("Link worker, simulated logger connected and idle, %.1f s per loop\n", seconds);
    std::printf("  %-28s %16s %16s\n", "loop", "% of one core", "messages taken");
    const Figures polling = measure(device, LinkWorker::PumpMode::EveryMillisecond, seconds);
    std::printf("  %-28s %16.3f %16d\n", "pass every millisecond", polling.cpuPercent,
                polling.messages);
    const Figures waiting = measure(device, LinkWorker::PumpMode::WaitForWork, seconds);
    std::printf("  %-28s %16.3f %16d\n", "wait for work", waiting.cpuPercent, waiting.messages);
    std::printf("Goal: waiting loop under %.1f%% of one core: %s (%.0fx less than polling)\n",
                kGoalPercent, waiting.cpuPercent < kGoalPercent ? "met" : "MISSED",
                waiting.cpuPercent > 0 ? polling.cpuPercent / waiting.cpuPercent : 0.0);
    return 0;
}
