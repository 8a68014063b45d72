#pragma once

// The device link as the programs use it: this header brings everything the window and the
// tool's device commands need of it (the logger's device and its notices, the link worker and
// its messages). The parts below it stay behind it: the platforms in backends/, the frames in
// framing/.
#include "link/framing/Clock.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidDevice.h"
#include "link/hid/Notice.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/LinkWorker.h"
#include "link/worker/ResponseRouter.h"
#include "link/worker/WorkerThreads.h"

#include <memory>
#include <vector>

class CompanionThread;
class HidPlatform;
class QObject;

// The logger's side of a program: real and simulated loggers side by side, the device, the link
// worker with its response router, and the program's companion thread if it has one (the
// window's file reader), started and stopped in the program's order. The window program and the
// tool's device commands each hold one.
class LinkStack {
public:
    // The machine's loggers, real and simulated. The companion outlives the stack.
    explicit LinkStack(CompanionThread* companion = nullptr);
    // The loggers of one platform (a made-up one in tests).
    explicit LinkStack(std::unique_ptr<HidPlatform> platform, CompanionThread* companion = nullptr);
    // Stops the workers and ends the notices.
    ~LinkStack();
    LinkStack(const LinkStack&) = delete;
    LinkStack& operator=(const LinkStack&) = delete;

    HidDevice& device() { return device_; }
    const HidDevice& device() const { return device_; }
    LinkWorker& linkWorker() { return linkWorker_; }
    ResponseRouter& router() { return router_; }
    const Clock& clock() const { return clock_; }

    // The logger's messages and device notices go to receiver; null ends the notices.
    void setReceiver(QObject* receiver);
    // The companion reports to receiver.
    void startWorkers(QObject* receiver);
    void stopWorkers();

    // Every logger on the machine, real and simulated, in the platforms' order, none of them
    // opened; hook shows the text of an interface whose details got no memory.
    static std::vector<HidDevice::FoundInterface> listLoggers(const HidDevice::MessageHook& hook);

private:
    std::unique_ptr<HidPlatform> platform_;
    HidDevice device_;
    const SteadyClock clock_;
    LinkWorker linkWorker_;
    WorkerThreads workers_;
    ResponseRouter router_;
    bool started_ = false;
};
