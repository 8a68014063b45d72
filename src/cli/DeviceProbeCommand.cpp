#include "DeviceProbeCommand.h"

#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "DeviceProbe.h"
#include "ExitCode.h"
#include "LoggerLink.h"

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
    LoggerLink link(out);
    DeviceProbe probe(link.device(), link.linkWorker(), link.clock());
    if (const int failed = link.open(&probe, lang))
        return failed;
    waitForOutcome(probe, line.waitSeconds());
    link.close();
    return report(probe, line, out);
}
