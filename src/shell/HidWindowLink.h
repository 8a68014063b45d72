#pragma once

#include "WindowLink.h"
#include "link/CReadFileThread.h"
#include "link/Clock.h"
#include "link/CompositePlatform.h"
#include "link/HidDevice.h"
#include "link/LinkWorker.h"
#include "link/ResponseRouter.h"
#include "link/WorkerThreads.h"

#include <memory>

// The program's link to the logger: real loggers and simulated ones side by side, the link
// worker with its response router, and the file reader thread.
class HidWindowLink : public WindowLink {
public:
    HidWindowLink();
    ~HidWindowLink() override;
    HidWindowLink(const HidWindowLink&) = delete;
    HidWindowLink& operator=(const HidWindowLink&) = delete;

    CReadFileThread& fileReader() { return fileReader_; }
    ResponseRouter& router() { return router_; }

    void send(const Request& request) override;
    void registerForNotices(QObject* window) override;
    bool searchAndOpen() override;
    bool isOpen() const override { return device_.isOpen(); }
    int handleNotice(const DeviceChangeEvent& notice) override;
    bool takeMessage(const LinkMessageEvent& event, MessageBuffer& message) override;
    void startWorkers(QObject* window) override;
    void stopWorkers() override;

private:
    std::unique_ptr<CompositePlatform> platform_;
    HidDevice device_;
    const SteadyClock clock_;
    LinkWorker linkWorker_;
    CReadFileThread fileReader_;
    WorkerThreads workers_;
    ResponseRouter router_;
    bool started_ = false;
};
