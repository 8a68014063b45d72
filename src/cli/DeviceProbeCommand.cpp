#include "DeviceProbeCommand.h"

#include "CliEventLoop.h"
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

void printFindings(const DeviceProbe& probe, int lang, CliOutput& out) {
    using Item = CliTexts::ProbeItem;
    const DeviceProbe::Findings& found = probe.findings();
    out.line(CliTexts::probeLabel(Item::ProtocolKind, lang) + QString::number(found.protocolKind));
    out.line(CliTexts::probeLabel(Item::Model, lang) + probe.modelText(lang));
    out.line(CliTexts::probeLabel(Item::DeviceName, lang) + found.deviceName.text());
    out.line(CliTexts::probeLabel(Item::SerialNumber, lang) + found.serialNumber);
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
    const std::unique_ptr<QCoreApplication> application = CliEventLoop::ensureApplication();
    const int lang = line.language();
    LoggerLink link(out);
    DeviceProbe probe(link.device(), link.linkWorker(), link.clock());
    if (const int failed = link.open(&probe, lang))
        return failed;
    // Until the probe has its outcome or the time is up.
    CliEventLoop::runFor(line.waitSeconds(),
                         [&probe](std::function<void()> quit) { probe.setFinishedHook(quit); });
    link.close();
    return report(probe, line, out);
}
