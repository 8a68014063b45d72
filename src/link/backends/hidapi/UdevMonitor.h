#pragma once

#include <memory>

class DeviceNoticePoster;
class QSocketNotifier;
struct udev;
struct udev_monitor;

// Hears the arrivals and removals of hidraw nodes from udev and posts them with the node's
// path. Lives on the thread that follows device notices, which must run an event loop.
// Without udev (a container, a sandbox) it is created inactive and hears nothing.
class UdevMonitor {
public:
    explicit UdevMonitor(std::shared_ptr<DeviceNoticePoster> poster);
    ~UdevMonitor();
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    bool isActive() const { return notifier_ != nullptr; }
    // Takes the notice udev has ready and posts it.
    void receive();

private:
    bool listen();

    std::shared_ptr<DeviceNoticePoster> poster_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};
