#include "link/backends/hidapi/HidapiHandle.h"

#include "link/backends/IoDeadline.h"
#include "link/backends/hidapi/HidapiDevice.h"

HidapiHandle::HidapiHandle(const QString& path, std::optional<HidAttributes> attributes,
                           std::optional<HidCapabilities> capabilities,
                           std::shared_ptr<HidapiDevice> device)
    : path_(path), attributes_(attributes), capabilities_(capabilities),
      device_(std::move(device)) {}

HidapiHandle::~HidapiHandle() {
    close();
}

std::optional<HidAttributes> HidapiHandle::attributes() {
    return closed_ ? std::nullopt : attributes_;
}

std::optional<HidCapabilities> HidapiHandle::capabilities() {
    return closed_ ? std::nullopt : capabilities_;
}

HidReadResult HidapiHandle::read(HidReport& report, int waitMs) {
    if (closed_)
        return HidReadResult::Gone;
    const std::lock_guard lock(ioMutex_);
    const IoDeadline deadline(waitMs);
    if (!device_) {
        cancel_.wait(deadline.remainingMs());
        return HidReadResult::Gone;
    }
    if (device_->isGone()) {
        // Told once; after that the reads wait out their time, so a caller that goes on
        // asking until the removal is handled does not spin.
        cancel_.wait(deadline.remainingMs());
        return HidReadResult::Gone;
    }
    const HidReadResult result = device_->read(report, deadline, cancel_);
    // A read that a close has cut short finds the handle gone.
    return result == HidReadResult::TimedOut && closed_ ? HidReadResult::Gone : result;
}

HidWriteResult HidapiHandle::write(const HidReport& report, int waitMs) {
    if (closed_)
        return HidWriteResult::Gone;
    const std::lock_guard lock(ioMutex_);
    if (!device_ || device_->isGone()) {
        cancel_.wait(waitMs);
        return HidWriteResult::Gone;
    }
    // hidraw writes cannot be bounded: the kernel ends them.
    return device_->write(report, cancel_);
}

void HidapiHandle::close() {
    closed_ = true;
    cancel_.raise();
    const std::lock_guard lock(ioMutex_);
    device_.reset();
}
