#include "link/backends/hidapi/HidapiHandle.h"

HidapiHandle::HidapiHandle(const QString& path, std::optional<HidAttributes> attributes,
                           std::optional<HidCapabilities> capabilities,
                           std::shared_ptr<HidapiDevice> device)
    : GuardedHandle(std::move(device)), path_(path), attributes_(attributes),
      capabilities_(capabilities) {}

std::optional<HidAttributes> HidapiHandle::attributes() {
    return isClosed() ? std::nullopt : attributes_;
}

std::optional<HidCapabilities> HidapiHandle::capabilities() {
    return isClosed() ? std::nullopt : capabilities_;
}
