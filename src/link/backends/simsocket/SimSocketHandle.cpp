#include "link/backends/simsocket/SimSocketHandle.h"

SimSocketHandle::SimSocketHandle(const std::shared_ptr<SimSocketConnection>& connection)
    : GuardedHandle(connection), path_(connection->path()) {}

std::optional<HidAttributes> SimSocketHandle::attributes() {
    const std::shared_ptr<SimSocketConnection> connection = device();
    if (!connection)
        return std::nullopt;
    return connection->attributes();
}

std::optional<HidCapabilities> SimSocketHandle::capabilities() {
    if (isClosed())
        return std::nullopt;
    return HidCapabilities{kHidReportSize, kHidReportSize};
}
