#include "HidWindowLink.h"

HidWindowLink::HidWindowLink()
    : platform_(CompositePlatform::realAndSimulated()), device_(*platform_),
      linkWorker_(device_, clock_), workers_(device_, linkWorker_, fileReader_) {
    linkWorker_.setRouter(&router_);
}

HidWindowLink::~HidWindowLink() {
    stopWorkers();
    device_.registerForNotices(nullptr);
}

void HidWindowLink::send(const Request& request) {
    linkWorker_.sendMessage(request.message(), request.retries);
}

void HidWindowLink::registerForNotices(QObject* window) {
    router_.setMainWindow(window);
    device_.registerForNotices(window);
}

bool HidWindowLink::searchAndOpen() {
    return device_.findLogger() && device_.openLogger();
}

int HidWindowLink::handleNotice(const DeviceChangeEvent& notice) {
    return device_.handleDeviceNotice(notice);
}

bool HidWindowLink::takeMessage(const LinkMessageEvent& event, MessageBuffer& message) {
    return linkWorker_.takeMessageFor(event, message);
}

void HidWindowLink::startWorkers(QObject* window) {
    if (started_)
        return;
    workers_.start(window);
    started_ = true;
}

void HidWindowLink::stopWorkers() {
    if (!started_)
        return;
    started_ = false;
    workers_.stop();
}
