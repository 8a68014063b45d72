#pragma once

#include "link/backends/GuardedHandle.h"
#include "link/backends/hidapi/HidapiDevice.h"

#include <memory>

// A handle on a hidraw interface. A query handle carries what the enumeration told and opens
// nothing, so an interface this user may not open still tells its identifiers; a read or
// write handle has the opened device, shared by the logger's read and write handles.
class HidapiHandle final : public GuardedHandle<HidapiDevice> {
public:
    HidapiHandle(const QString& path, std::optional<HidAttributes> attributes,
                 std::optional<HidCapabilities> capabilities, std::shared_ptr<HidapiDevice> device);

    QString path() const override { return path_; }
    std::optional<HidAttributes> attributes() override;
    std::optional<HidCapabilities> capabilities() override;

private:
    const QString path_;
    const std::optional<HidAttributes> attributes_;
    const std::optional<HidCapabilities> capabilities_;
};
