#include "DeviceStatusCommand.h"

#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "DeviceStatusSession.h"
#include "ExitCode.h"
#include "LoggerLink.h"
#include "logdata/TextTables.h"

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

// The whole --wait time, or until the logger goes.
void runFor(DeviceStatusSession& session, int seconds) {
    QEventLoop loop;
    session.setGoneHook([&loop] { loop.quit(); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::chrono::seconds(seconds));
    loop.exec();
    session.setGoneHook(nullptr);
}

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

int DeviceStatusCommand::run(const CommandLine& line, CliOutput& out) {
    const std::unique_ptr<QCoreApplication> application = ensureApplication();
    const int lang = line.language();
    // The connection's texts come in the process-wide language.
    Language::setIndex(lang);
    LoggerLink link(out);
    DeviceStatusSession session(link.device(), link.linkWorker(), out, lang);
    if (const int failed = link.open(&session, lang))
        return failed;
    runFor(session, line.waitSeconds());
    link.close();
    return report(session, line, out);
}
