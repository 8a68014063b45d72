#include "link/backends/simsocket/SimSocketHandle.h"

#include "link/backends/IoDeadline.h"
#include "link/backends/simsocket/SimSocketConnection.h"

SimSocketHandle::SimSocketHandle(std::shared_ptr<SimSocketConnection> connection)
    : path_(connection->path()), connection_(std::move(connection)) {}

SimSocketHandle::~SimSocketHandle() {
    close();
}

std::optional<HidAttributes> SimSocketHandle::attributes() {
    const std::shared_ptr<SimSocketConnection> connection = this->connection();
    if (!connection)
        return std::nullopt;
    return connection->attributes();
}

std::optional<HidCapabilities> SimSocketHandle::capabilities() {
    if (closed_)
        return std::nullopt;
    return HidCapabilities{kHidReportSize, kHidReportSize};
}

HidReadResult SimSocketHandle::read(HidReport& report, int waitMs) {
    if (closed_)
        return HidReadResult::Gone;
    const std::lock_guard lock(ioMutex_);
    if (!connection_)
        return HidReadResult::Gone;
    const IoDeadline deadline(waitMs);
    if (connection_->isGone()) {
        // Told once; after that the reads wait out their time, so a caller that goes on
        // asking until the removal is handled does not spin.
        cancel_.wait(deadline.remainingMs());
        return HidReadResult::Gone;
    }
    const HidReadResult result = connection_->read(report, deadline, cancel_);
    // A read that a close has cut short finds the handle gone.
    return result == HidReadResult::TimedOut && closed_ ? HidReadResult::Gone : result;
}

HidWriteResult SimSocketHandle::write(const HidReport& report, int waitMs) {
    if (closed_)
        return HidWriteResult::Gone;
    const std::lock_guard lock(ioMutex_);
    if (!connection_)
        return HidWriteResult::Gone;
    const IoDeadline deadline(waitMs);
    if (connection_->isGone()) {
        cancel_.wait(deadline.remainingMs());
        return HidWriteResult::Gone;
    }
    return connection_->write(report, deadline, cancel_);
}

void SimSocketHandle::close() {
    closed_ = true;
    cancel_.raise();
    std::shared_ptr<SimSocketConnection> released;
    {
        const std::lock_guard lock(ioMutex_);
        released = std::move(connection_);
    }
    // The socket closes with the last handle of the logger.
}

std::shared_ptr<SimSocketConnection> SimSocketHandle::connection() {
    if (closed_)
        return nullptr;
    const std::lock_guard lock(ioMutex_);
    return connection_;
}
