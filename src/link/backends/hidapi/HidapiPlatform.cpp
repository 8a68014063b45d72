#include "link/backends/hidapi/HidapiPlatform.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/hidapi/HidReportDescriptor.h"
#include "link/backends/hidapi/HidapiDevice.h"
#include "link/backends/hidapi/HidapiHandle.h"
#include "link/backends/hidapi/UdevMonitor.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <hidapi.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

std::optional<HidCapabilities> readCapabilities(const QString& nodePath) {
    QFile file(HidapiPlatform::reportDescriptorPath(nodePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return HidReportDescriptor::reportLengths(file.readAll());
}

} // namespace

HidapiPlatform::HidapiPlatform() : poster_(std::make_shared<DeviceNoticePoster>()) {
    hid_init();
}

HidapiPlatform::~HidapiPlatform() {
    poster_->setReceiver(nullptr);
}

QStringList HidapiPlatform::listInterfaces() {
    std::map<QString, HidAttributes> found;
    QStringList paths;
    hid_device_info* list = hid_enumerate(0, 0);
    // hidapi lists a node once per top-level usage; the interface is the node.
    for (const hid_device_info* info = list; info; info = info->next) {
        const QString path = QFile::decodeName(info->path);
        if (found.count(path))
            continue;
        found[path] = HidAttributes{info->vendor_id, info->product_id};
        paths.append(path);
    }
    hid_free_enumeration(list);
    const std::lock_guard lock(mutex_);
    attributes_ = std::move(found);
    return paths;
}

std::shared_ptr<HidHandle> HidapiPlatform::openForQuery(const QString& path) {
    const std::optional<HidAttributes> attributes = knownAttributes(path);
    if (!attributes)
        return nullptr;
    return std::make_shared<HidapiHandle>(path, attributes, readCapabilities(path), nullptr);
}

std::shared_ptr<HidHandle> HidapiPlatform::openForRead(const QString& path) {
    return openDevice(path);
}

std::shared_ptr<HidHandle> HidapiPlatform::openForWrite(const QString& path) {
    return openDevice(path);
}

HidAccess HidapiPlatform::accessOf(const QString& path) {
    const QByteArray node = QFile::encodeName(path);
    struct stat info {};
    // Only a device node is opened: a path that is something else is none of hidraw's.
    if (::stat(node.constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return HidAccess::Granted;
    const int fd = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return HidAccess::Granted;
    }
    return errno == EACCES || errno == EPERM ? HidAccess::Denied : HidAccess::Granted;
}

void HidapiPlatform::watchDevices(QObject* receiver) {
    poster_->setReceiver(receiver);
    if (!receiver)
        monitor_.reset();
    else if (!monitor_)
        monitor_ = std::make_unique<UdevMonitor>(poster_);
}

QString HidapiPlatform::reportDescriptorPath(const QString& nodePath) {
    return u"/sys/class/hidraw/"_s + QFileInfo(nodePath).fileName() +
           u"/device/report_descriptor"_s;
}

bool HidapiPlatform::isMonitoring() const {
    return monitor_ && monitor_->isActive();
}

std::shared_ptr<HidHandle> HidapiPlatform::openDevice(const QString& path) {
    std::shared_ptr<HidapiDevice> device;
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(devices_, [](const auto& entry) { return entry.second.expired(); });
        device = devices_[path].lock();
        if (!device || device->isGone()) {
            device = HidapiDevice::open(path, poster_);
            if (!device) {
                devices_.erase(path);
                return nullptr;
            }
            devices_[path] = device;
        }
    }
    return std::make_shared<HidapiHandle>(path, knownAttributes(path), readCapabilities(path),
                                          std::move(device));
}

std::optional<HidAttributes> HidapiPlatform::knownAttributes(const QString& path) {
    {
        const std::lock_guard lock(mutex_);
        const auto known = attributes_.find(path);
        if (known != attributes_.end())
            return known->second;
    }
    // A node that came after the last enumeration.
    if (!listInterfaces().contains(path))
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    const auto known = attributes_.find(path);
    return known == attributes_.end() ? std::nullopt : std::optional(known->second);
}
