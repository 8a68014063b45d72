#pragma once

#include "link/CReadFileThread.h"
#include "link/Clock.h"
#include "link/CompositePlatform.h"
#include "link/HidDevice.h"
#include "link/LinkWorker.h"
#include "link/ResponseRouter.h"
#include "link/WorkerThreads.h"

#include <memory>

class CliOutput;
class QObject;

// The first logger and the workers around it, taken up and down in the program's order: the
// notices first, then the search and the open, then the workers; on the way out the workers
// stop before the notices end. The device commands of tavrix-cli share it.
class LoggerLink {
public:
    explicit LoggerLink(CliOutput& out);
    ~LoggerLink();
    LoggerLink(const LoggerLink&) = delete;
    LoggerLink& operator=(const LoggerLink&) = delete;

    HidDevice& device() { return device_; }
    LinkWorker& linkWorker() { return linkWorker_; }
    const Clock& clock() const { return clock_; }

    // Finds and opens the first logger and starts the workers, the logger's messages and
    // notices going to receiver. ExitSuccess, or the exit code once the message is written.
    int open(QObject* receiver, int lang);
    // Stops the workers and ends the notices; the receiver may go after this.
    void close();

private:
    CliOutput& out_;
    std::unique_ptr<CompositePlatform> platform_;
    HidDevice device_;
    const SteadyClock clock_;
    LinkWorker linkWorker_;
    CReadFileThread fileReader_;
    WorkerThreads workers_;
    std::unique_ptr<ResponseRouter> router_;
    bool registered_ = false;
    bool started_ = false;
};
