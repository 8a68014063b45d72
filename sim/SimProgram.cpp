#include "SimProgram.h"

#include "SimDrive.h"
#include "SimFaultyTransport.h"
#include "SimLogger.h"
#include "SimSocketServer.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/framing/Clock.h"

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

int64_t millisecondsUntil(std::chrono::steady_clock::time_point at) {
    if (at == std::chrono::steady_clock::time_point::max())
        return INT64_MAX;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now());
    return std::max<int64_t>(left.count(), 0);
}

void say(const QString& text) {
    std::fprintf(stderr, "tavrix-logger-sim: %s\n", qPrintable(text));
}

} // namespace

void SimProgram::catchSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool SimProgram::stopRequested() {
    return stopSignal != 0;
}

int SimProgram::run(const SimOptions& options) {
    const QString directory =
        options.directory.isEmpty() ? SimSocketPlatform::defaultDirectory() : options.directory;
    SimSocketServer server(directory, options.name);
    server.setOneHostOnly(options.oneHost);
    SimDrive drive(directory, options.name);
    QString error;
    if (!server.listen(&error) || !drive.prepare(&error)) {
        say(error);
        return 1;
    }
    catchSignals();
    SteadyClock clock;
    SimFaultyTransport wire(server, options.faults, options.seed);
    SimLogger logger(clock, wire, options.logger, &drive);
    say(logger.modelName() +
        QStringLiteral(" (protocol kind %1) plugged in at ").arg(logger.protocolKind()) +
        server.socketPath());

    const auto pluggedAt = std::chrono::steady_clock::now();
    const auto unplugAt =
        options.unplugAfterSeconds
            ? pluggedAt + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(*options.unplugAfterSeconds))
            : std::chrono::steady_clock::time_point::max();
    // The loop sleeps until the host sends, the logger has work of its own or it is time to
    // unplug; a signal ends the sleep at once.
    while (!stopRequested() && std::chrono::steady_clock::now() < unplugAt) {
        server.service(
            int(std::min<int64_t>(logger.millisecondsUntilWork(), millisecondsUntil(unplugAt))));
        logger.poll();
    }
    server.close();
    drive.eject();
    say(QStringLiteral("unplugged"));
    return 0;
}
