#include "link/backends/hidapi/UdevMonitor.h"

#include "link/LinkLoggingCategory.h"
#include "link/backends/DeviceNoticePoster.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <cstring>
#include <libudev.h>
#include <system_error>

UdevMonitor::UdevMonitor(std::shared_ptr<DeviceNoticePoster> poster) : poster_(std::move(poster)) {
    if (!listen())
        qCWarning(lcHid).nospace()
            << "no hot-plug notices from udev: " << std::generic_category().message(errno).c_str();
}

bool UdevMonitor::listen() {
    errno = 0;
    udev_ = udev_new();
    if (!udev_)
        return false;
    // "udev" rather than "kernel": the node's access rights are set by the time udev tells.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_)
        return false;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0)
        return false;
    const int fd = udev_monitor_get_fd(monitor_);
    if (fd < 0)
        return false;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { receive(); });
    return true;
}

UdevMonitor::~UdevMonitor() {
    notifier_.reset();
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

void UdevMonitor::receive() {
    if (!monitor_)
        return;
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    if (action && node) {
        const QString path = QString::fromLocal8Bit(node);
        if (std::strcmp(action, "add") == 0)
            poster_->post(DeviceChangeEvent::Change::Arrival, path);
        else if (std::strcmp(action, "remove") == 0)
            poster_->post(DeviceChangeEvent::Change::Removal, path);
    }
    udev_device_unref(device);
}
