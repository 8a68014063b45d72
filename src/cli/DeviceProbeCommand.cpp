#include "DeviceProbeCommand.h"

#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "DeviceProbe.h"
#include "ExitCode.h"
#include "link/CReadFileThread.h"
#include "link/Clock.h"
#include "link/CompositePlatform.h"
#include "link/HidDevice.h"
#include "link/LinkWorker.h"
#include "link/ResponseRouter.h"
#include "link/WorkerThreads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

namespace {

// Posted events need an application object; the tool makes one only for the commands that
// talk to a logger.
std::unique_ptr<QCoreApplication> ensureApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tavrix-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

void printFindings(const DeviceProbe& probe, int lang, CliOutput& out) {
    using Item = CliTexts::ProbeItem;
    const DeviceProbe::Findings& found = probe.findings();
    out.line(CliTexts::probeLabel(Item::ProtocolKind, lang) + QString::number(found.protocolKind));
    out.line(CliTexts::probeLabel(Item::Model, lang) + probe.modelText(lang));
    out.line(CliTexts::probeLabel(Item::DeviceName, lang) + found.deviceName.text());
    out.line(CliTexts::probeLabel(Item::SerialNumber, lang) + found.serialNumber);
}

// Runs the event loop until the probe has its outcome or the time is up.
void waitForOutcome(DeviceProbe& probe, int seconds) {
    QEventLoop loop;
    probe.setFinishedHook([&loop] { loop.quit(); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::chrono::seconds(seconds));
    loop.exec();
    probe.setFinishedHook(nullptr);
}

int report(const DeviceProbe& probe, const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    switch (probe.outcome()) {
    case DeviceProbe::Outcome::Complete:
        printFindings(probe, lang, out);
        return ExitSuccess;
    case DeviceProbe::Outcome::LoggerRemoved:
        out.error(CliTexts::loggerRemoved(lang));
        return ExitDeviceFailed;
    case DeviceProbe::Outcome::Pending:
        break;
    }
    out.error(CliTexts::noAnswer(line.waitSeconds(), probe.missing(), lang));
    return ExitDeviceFailed;
}

} // namespace

int DeviceProbeCommand::run(const CommandLine& line, CliOutput& out) {
    const std::unique_ptr<QCoreApplication> application = ensureApplication();
    const int lang = line.language();
    const std::unique_ptr<CompositePlatform> platform = CompositePlatform::realAndSimulated();
    HidDevice device(*platform);
    device.setMessageHook([&out](const QString& text) { out.error(text); });
    const SteadyClock clock;
    LinkWorker linkWorker(device, clock);
    CReadFileThread fileReader;
    WorkerThreads workers(device, linkWorker, fileReader);
    DeviceProbe probe(device, linkWorker, clock);
    ResponseRouter router(&probe);
    linkWorker.setRouter(&router);

    // The program's start: notices first, then the search and the open, then the workers.
    device.registerForNotices(&probe);
    if (!device.findLogger()) {
        device.registerForNotices(nullptr);
        out.error(CliTexts::noLogger(lang));
        return ExitNoLogger;
    }
    if (!device.openLogger()) {
        device.registerForNotices(nullptr);
        out.error(CliTexts::cannotOpen(device.devicePath(), lang));
        return ExitDeviceFailed;
    }
    workers.start(&probe);
    waitForOutcome(probe, line.waitSeconds());
    workers.stop();
    device.registerForNotices(nullptr);
    return report(probe, line, out);
}
