#pragma once

#include "link/backends/GuardedHandle.h"
#include "link/backends/simsocket/SimSocketConnection.h"

#include <memory>

// A handle on a simulated logger: its own cancel over the connection it shares with the
// logger's other handles.
class SimSocketHandle final : public GuardedHandle<SimSocketConnection> {
public:
    explicit SimSocketHandle(const std::shared_ptr<SimSocketConnection>& connection);

    QString path() const override { return path_; }
    std::optional<HidAttributes> attributes() override;
    // Reports are 17 bytes both ways.
    std::optional<HidCapabilities> capabilities() override;

private:
    const QString path_;
};
