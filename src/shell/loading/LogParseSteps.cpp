/*
 * Moves the raw text of a read log into a log of its own and parses it slice by slice, a timer
 * calling step() until the parser is through. While parse_ is set a parse is running; afterwards
 * log_ and result_ wait for take().
 */
#include "shell/loading/LogParseSteps.h"

#include "logdata/csv/CsvSteppedParse.h"
#include "logdata/record/Log.h"

LogParseSteps::LogParseSteps(QObject* parent) : QObject(parent) {
    // A timer of no interval runs once the events waiting (input and paint among them) have been
    // handled.
    nextStep_.setSingleShot(true);
    nextStep_.setInterval(0);
    connect(&nextStep_, &QTimer::timeout, this, &LogParseSteps::step);
}

LogParseSteps::~LogParseSteps() = default;

void LogParseSteps::start(Log& read, const LoggerIdentity& identity) {
    stop();
    log_ = std::make_unique<Log>();
    log_->setTitle(read.title());
    log_->setPath(read.path());
    log_->setFileKind(read.fileKind());
    log_->setDeviceLog(read.isDeviceLog());
    // Read ahead of the call below: releaseRaw() empties the log, and the order in which a call's
    // arguments are evaluated is unspecified.
    const int size = read.rawSize();
    log_->takeRaw(read.releaseRaw(), size);
    log_->setLoaded(true);
    read.setLoaded(false);
    parse_ = std::make_unique<CsvSteppedParse>(*log_, read.isDeviceLog() ? &identity : nullptr);
    step();
}

bool LogParseSteps::isParsing(const QString& title) const {
    return isRunning() && log_->title() == title;
}

QString LogParseSteps::title() const {
    return parse_ ? log_->title() : QString();
}

void LogParseSteps::stop() {
    nextStep_.stop();
    parse_.reset();
    log_.reset();
}

LogParseSteps::Parsed LogParseSteps::take() {
    Parsed parsed{std::move(log_), result_};
    stop();
    return parsed;
}

void LogParseSteps::step() {
    // A slot of progressed() may call stop(), yet the timer is started after it; that late step
    // ends here.
    if (!parse_)
        return;
    if (!parse_->step(kStepBytes)) {
        emit progressed(parse_->parsedBytes(), parse_->totalBytes());
        nextStep_.start();
        return;
    }
    result_ = parse_->result();
    // Dropped before the signal, so that isRunning() is already false in its slots.
    parse_.reset();
    emit finished();
}
