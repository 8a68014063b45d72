#include "link/LinkStack.h"

#include "link/backends/CompositePlatform.h"

LinkStack::LinkStack(CompanionThread* companion)
    : LinkStack(CompositePlatform::realAndSimulated(), companion) {}

LinkStack::LinkStack(std::unique_ptr<HidPlatform> platform, CompanionThread* companion)
    : platform_(std::move(platform)), device_(*platform_), linkWorker_(device_, clock_),
      workers_(device_, linkWorker_, companion) {
    linkWorker_.setRouter(&router_);
}

LinkStack::~LinkStack() {
    stopWorkers();
    device_.registerForNotices(nullptr);
}

void LinkStack::setReceiver(QObject* receiver) {
    router_.setMainWindow(receiver);
    device_.registerForNotices(receiver);
}

void LinkStack::startWorkers(QObject* receiver) {
    if (started_)
        return;
    workers_.start(receiver);
    started_ = true;
}

void LinkStack::stopWorkers() {
    if (!started_)
        return;
    started_ = false;
    workers_.stop();
}

std::vector<HidDevice::FoundInterface> LinkStack::listLoggers(const HidDevice::MessageHook& hook) {
    const std::unique_ptr<CompositePlatform> platform = CompositePlatform::realAndSimulated();
    return HidDevice::listLoggers(*platform, hook);
}
