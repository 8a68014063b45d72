#pragma once

#include "link/LinkStack.h"

#include <memory>

class CliOutput;
class QObject;

// The first logger and the workers around it, taken up and down in the program's order: the
// notices first, then the search and the open, then the workers; on the way out the workers
// stop before the notices end. The device commands of tavrix-cli share it.
class LoggerLink {
public:
    explicit LoggerLink(CliOutput& out);
    // The loggers of one platform (a made-up one in tests).
    LoggerLink(CliOutput& out, std::unique_ptr<HidPlatform> platform);
    ~LoggerLink();
    LoggerLink(const LoggerLink&) = delete;
    LoggerLink& operator=(const LoggerLink&) = delete;

    HidDevice& device() { return stack_.device(); }
    LinkWorker& linkWorker() { return stack_.linkWorker(); }
    const Clock& clock() const { return stack_.clock(); }

    // Finds and opens the first logger and starts the workers, the logger's messages and
    // notices going to receiver. ExitSuccess, or the exit code once the message is written.
    int open(QObject* receiver, int lang);
    // Stops the workers and ends the notices; the receiver may go after this.
    void close();

private:
    CliOutput& out_;
    LinkStack stack_;
    bool registered_ = false;
};
