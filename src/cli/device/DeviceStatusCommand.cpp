/*
 * Runs one timed conversation with the first logger: LoggerLink opens it, DeviceStatusSession
 * receives its messages and prints, and the event loop runs until the time is over or a hook quits
 * it. The exit code is then read from the state the session was left in.
 */
#include "cli/device/DeviceStatusCommand.h"

#include "cli/CliEventLoop.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/device/DeviceStatusSession.h"
#include "cli/device/LoggerLink.h"
#include "logdata/values/TextTables.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

namespace {

// Removal is checked first, so a logger that goes after its identity was printed still gives
// ExitDeviceFailed.
int report(const DeviceStatusSession& session, const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    if (session.isLoggerGone()) {
        out.error(CliTexts::loggerRemoved(lang));
        return ExitDeviceFailed;
    }
    if (!session.hasIdentity()) {
        out.error(CliTexts::noAnswer(line.waitSeconds(), session.missing(), lang));
        return ExitDeviceFailed;
    }
    return ExitSuccess;
}

} // namespace

int DeviceStatusCommand::run(const CommandLine& line, CliOutput& out, Until until) {
    const std::unique_ptr<QCoreApplication> application = CliEventLoop::ensureApplication();
    const int lang = line.language();
    // The connection's texts come in the process-wide language.
    Language::setIndex(lang);
    // Declared before the session, which holds references to its device and worker and so must be
    // destroyed first.
    LoggerLink link(out);
    DeviceStatusSession session(link.device(), link.linkWorker(), out, lang);
    if (line.json())
        session.setOutput(until == Until::Identity ? DeviceStatusSession::Output::JsonDocument
                                                   : DeviceStatusSession::Output::JsonLines);
    // On failure open() has already written the message and closed the link.
    if (const int failed = link.open(&session, lang))
        return failed;
    // The whole --wait time, or until the logger goes (or, for probe, is known).
    CliEventLoop::runFor(line.waitSeconds(), [&session, until](const std::function<void()>& quit) {
        // The hooks are set in here because quit exists only once runFor() hands it over.
        session.setGoneHook(quit);
        if (until == Until::Identity)
            session.setIdentityHook(quit, true);
    });
    link.close();
    return report(session, line, out);
}
