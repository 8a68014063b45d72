#pragma once

#include "link/backends/IoCancel.h"
#include "link/hid/HidHandle.h"

#include <atomic>
#include <memory>
#include <mutex>

class SimSocketConnection;

// A handle on a simulated logger: its own cancel over the connection it shares with the
// logger's other handles.
class SimSocketHandle final : public HidHandle {
public:
    explicit SimSocketHandle(std::shared_ptr<SimSocketConnection> connection);
    ~SimSocketHandle() override;

    QString path() const override { return path_; }
    std::optional<HidAttributes> attributes() override;
    // Reports are 17 bytes both ways.
    std::optional<HidCapabilities> capabilities() override;
    HidReadResult read(HidReport& report, int waitMs) override;
    HidWriteResult write(const HidReport& report, int waitMs) override;
    void cancel() override { cancel_.raise(); }
    void clearCancel() override { cancel_.take(); }
    void close() override;

private:
    std::shared_ptr<SimSocketConnection> connection();

    const QString path_;
    IoCancel cancel_;
    std::atomic<bool> closed_ = false;
    // Held for each read and write, so that close waits for the one in progress.
    std::mutex ioMutex_;
    std::shared_ptr<SimSocketConnection> connection_;
};
