#pragma once

#include "link/backends/IoCancel.h"
#include "link/hid/HidHandle.h"

#include <atomic>
#include <memory>
#include <mutex>

class HidapiDevice;

// A handle on a hidraw interface. A query handle carries what the enumeration told and opens
// nothing, so an interface this user may not open still tells its identifiers; a read or
// write handle has the opened device, shared by the logger's read and write handles.
class HidapiHandle final : public HidHandle {
public:
    HidapiHandle(const QString& path, std::optional<HidAttributes> attributes,
                 std::optional<HidCapabilities> capabilities, std::shared_ptr<HidapiDevice> device);
    ~HidapiHandle() override;

    QString path() const override { return path_; }
    std::optional<HidAttributes> attributes() override;
    std::optional<HidCapabilities> capabilities() override;
    HidReadResult read(HidReport& report, int waitMs) override;
    HidWriteResult write(const HidReport& report, int waitMs) override;
    void cancel() override { cancel_.raise(); }
    void clearCancel() override { cancel_.take(); }
    void close() override;

private:
    const QString path_;
    const std::optional<HidAttributes> attributes_;
    const std::optional<HidCapabilities> capabilities_;
    IoCancel cancel_;
    std::atomic<bool> closed_ = false;
    // Held for each read and write, so that close waits for the one in progress.
    std::mutex ioMutex_;
    std::shared_ptr<HidapiDevice> device_;
};
