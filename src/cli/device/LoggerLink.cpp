/*
 * Brings the link stack up for one receiver and takes it down again, writing device messages to
 * the error output. Each failure in open() closes the link before returning, and the destructor
 * closes it as well, so close() can run more than once.
 */
#include "cli/device/LoggerLink.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "protocol/LoggerHelpTexts.h"

LoggerLink::LoggerLink(CliOutput& out) : out_(out) {
    device().setMessageHook([this](const QString& text) { out_.error(text); });
}

LoggerLink::LoggerLink(CliOutput& out, std::unique_ptr<HidPlatform> platform)
    : out_(out), stack_(std::move(platform)) {
    device().setMessageHook([this](const QString& text) { out_.error(text); });
}

LoggerLink::~LoggerLink() {
    close();
}

int LoggerLink::open(QObject* receiver, int lang) {
    stack_.setReceiver(receiver);
    registered_ = true;
    if (!device().findLogger()) {
        close();
        out_.error(CliTexts::noLogger(lang));
        return ExitNoLogger;
    }
    if (!device().openLogger()) {
        // Path and denial are read before close(), while the device still has the state of the
        // failed open.
        const QString path = device().devicePath();
        const bool denied = device().isAccessDenied();
        close();
        out_.error(denied ? LoggerHelpTexts::accessDenied(CliOutput::escaped(path), lang)
                          : CliTexts::cannotOpen(path, lang));
        return ExitDeviceFailed;
    }
    stack_.startWorkers(receiver);
    return ExitSuccess;
}

void LoggerLink::close() {
    stack_.stopWorkers();
    // Unregisters the receiver only once per open(); stopWorkers() above runs on each call, even
    // when no workers were started.
    if (registered_)
        stack_.setReceiver(nullptr);
    registered_ = false;
}
