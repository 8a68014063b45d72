#include "link/backends/hidapi/HidapiDevice.h"

#include "link/LinkLoggingCategory.h"
#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/IoCancel.h"
#include "link/backends/IoDeadline.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <hidapi.h>
#include <system_error>

namespace {

// The size of the report buffers: the logger's reports are far shorter.
constexpr std::size_t kReportBufferSize = 256;

} // namespace

std::shared_ptr<HidapiDevice> HidapiDevice::open(const QString& path,
                                                 std::shared_ptr<DeviceNoticePoster> poster) {
    errno = 0;
    hid_device* device = hid_open_path(QFile::encodeName(path).constData());
    if (!device) {
        // hidraw's open sets errno: "Permission denied" is the missing udev rule.
        qCWarning(lcHid).nospace()
            << "cannot open " << path << ": " << std::generic_category().message(errno).c_str();
        return nullptr;
    }
    return std::shared_ptr<HidapiDevice>(new HidapiDevice(device, path, std::move(poster)));
}

HidapiDevice::HidapiDevice(hid_device* device, const QString& path,
                           std::shared_ptr<DeviceNoticePoster> poster)
    : device_(device), path_(path), poster_(std::move(poster)) {}

HidapiDevice::~HidapiDevice() {
    hid_close(device_);
}

HidReport HidapiDevice::reportFromInput(const std::uint8_t* data, std::size_t length) {
    HidReport report{};
    std::copy_n(data, std::min(length, kHidReportDataSize), report.begin() + 1);
    return report;
}

HidReadResult HidapiDevice::read(HidReport& report, const IoDeadline& deadline, IoCancel& cancel) {
    std::uint8_t buffer[kReportBufferSize];
    for (;;) {
        if (gone_)
            return HidReadResult::Gone;
        if (cancel.take())
            return HidReadResult::TimedOut;
        const int got =
            readOnce(buffer, sizeof buffer, std::min(deadline.remainingMs(), kReadSliceMs));
        if (got > 0) {
            report = reportFromInput(buffer, std::size_t(got));
            return HidReadResult::Report;
        }
        if (got < 0) {
            qCWarning(lcHid).nospace()
                << "cannot read " << path_ << ": " << QString::fromWCharArray(hid_error(device_));
            markGone();
            return HidReadResult::Gone;
        }
        if (deadline.remainingMs() == 0)
            return HidReadResult::TimedOut;
    }
}

int HidapiDevice::readOnce(std::uint8_t* buffer, std::size_t size, int waitMs) {
    const std::lock_guard lock(mutex_);
    const int got = hid_read_timeout(device_, buffer, size, waitMs);
    if (got >= 0)
        return got;
    return hid_read_timeout(device_, buffer, size, 0);
}

HidWriteResult HidapiDevice::write(const HidReport& report, const IoDeadline& /*deadline*/,
                                   IoCancel& cancel) {
    if (gone_)
        return HidWriteResult::Gone;
    if (cancel.take())
        return HidWriteResult::TimedOut;
    int written = 0;
    {
        // hidraw wants the report id in front, 0 for a device without report ids.
        const std::lock_guard lock(mutex_);
        written = hid_write(device_, report.data(), report.size());
    }
    if (written >= 0)
        return HidWriteResult::Written;
    qCWarning(lcHid).nospace() << "cannot write " << path_ << ": "
                               << QString::fromWCharArray(hid_error(device_));
    // A node that has vanished is a device unplugged; any other failure leaves the report
    // to the link's resend.
    if (!QFileInfo::exists(path_)) {
        markGone();
        return HidWriteResult::Gone;
    }
    return HidWriteResult::TimedOut;
}

void HidapiDevice::markGone() {
    // The removal is told here too: a node can vanish without a udev notice (no udevd, or a
    // monitor that missed it).
    if (!gone_.exchange(true) && poster_)
        poster_->post(DeviceChangeEvent::Change::Removal, path_);
}
