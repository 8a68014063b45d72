#include "LoggerLink.h"

#include "CliOutput.h"
#include "CliTexts.h"
#include "ExitCode.h"

LoggerLink::LoggerLink(CliOutput& out)
    : out_(out), platform_(CompositePlatform::realAndSimulated()), device_(*platform_),
      linkWorker_(device_, clock_), workers_(device_, linkWorker_, fileReader_) {
    device_.setMessageHook([this](const QString& text) { out_.error(text); });
}

LoggerLink::~LoggerLink() {
    close();
}

int LoggerLink::open(QObject* receiver, int lang) {
    router_ = std::make_unique<ResponseRouter>(receiver);
    linkWorker_.setRouter(router_.get());
    device_.registerForNotices(receiver);
    registered_ = true;
    if (!device_.findLogger()) {
        close();
        out_.error(CliTexts::noLogger(lang));
        return ExitNoLogger;
    }
    if (!device_.openLogger()) {
        close();
        out_.error(CliTexts::cannotOpen(device_.devicePath(), lang));
        return ExitDeviceFailed;
    }
    workers_.start(receiver);
    started_ = true;
    return ExitSuccess;
}

void LoggerLink::close() {
    if (started_)
        workers_.stop();
    started_ = false;
    if (registered_)
        device_.registerForNotices(nullptr);
    registered_ = false;
}
