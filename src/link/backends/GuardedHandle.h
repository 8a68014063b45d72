#pragma once

#include "link/backends/IoCancel.h"
#include "link/backends/IoDeadline.h"
#include "link/hid/HidHandle.h"

#include <atomic>
#include <memory>
#include <mutex>

// The guarding every backend's handle needs around the device it shares with the logger's
// other handles: the closed flag, the cancel, and the lock each read and write holds so that
// close waits for the one in progress before the device is let go. A backend adds only what
// its device tells about itself. Device has isGone(), read(report, deadline, cancel) and
// write(report, deadline, cancel).
template <typename Device> class GuardedHandle : public HidHandle {
public:
    ~GuardedHandle() override { close(); }
    GuardedHandle(const GuardedHandle&) = delete;
    GuardedHandle& operator=(const GuardedHandle&) = delete;

    HidReadResult read(HidReport& report, int waitMs) final {
        return onUsableDevice<HidReadResult>(
            waitMs, [&](Device& device, const IoDeadline& deadline) {
                const HidReadResult result = device.read(report, deadline, cancel_);
                // A read that a close has cut short finds the handle gone.
                return result == HidReadResult::TimedOut && closed_ ? HidReadResult::Gone : result;
            });
    }

    HidWriteResult write(const HidReport& report, int waitMs) final {
        return onUsableDevice<HidWriteResult>(waitMs,
                                              [&](Device& device, const IoDeadline& deadline) {
                                                  return device.write(report, deadline, cancel_);
                                              });
    }

    void cancel() final { cancel_.raise(); }
    void clearCancel() final { cancel_.take(); }

    void close() final {
        closed_ = true;
        cancel_.raise();
        std::shared_ptr<Device> released;
        {
            const std::lock_guard lock(ioMutex_);
            released = std::move(device_);
        }
        // The device closes with the last handle that shares it.
    }

protected:
    explicit GuardedHandle(std::shared_ptr<Device> device) : device_(std::move(device)) {}

    bool isClosed() const { return closed_; }
    // The device while the handle is open; null once closed, or for a handle opened on none.
    std::shared_ptr<Device> device() {
        if (closed_)
            return nullptr;
        const std::lock_guard lock(ioMutex_);
        return device_;
    }

private:
    // Runs operation on the device with the lock held, so that a close waits for it. Without a
    // device, or once the device has told that it is gone, the operation is Gone after waiting
    // out its time, so a caller that goes on asking until the removal is handled does not spin;
    // a closed handle has its cancel raised and so waits for nothing.
    template <typename Result, typename Operation>
    Result onUsableDevice(int waitMs, Operation operation) {
        if (closed_)
            return Result::Gone;
        const std::lock_guard lock(ioMutex_);
        const IoDeadline deadline(waitMs);
        if (!device_ || device_->isGone()) {
            cancel_.wait(deadline.remainingMs());
            return Result::Gone;
        }
        return operation(*device_, deadline);
    }

    IoCancel cancel_;
    std::atomic<bool> closed_ = false;
    // Held for each read and write, so that close waits for the one in progress.
    std::mutex ioMutex_;
    std::shared_ptr<Device> device_;
};
