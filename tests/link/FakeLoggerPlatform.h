#pragma once

// One made-up logger on an in-memory wire, for the link worker's tests: the worker reads and
// writes on its thread while the test plays the logger's side. Reads wait for a report, a
// cancel or the end of their time, as the real platforms' do; a logger that has gone fails
// its reads and writes only after their time, as theirs do.

#include "link/framing/Frame.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidDevice.h"
#include "link/hid/HidPlatform.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A read as the worker asked for it; the result once it has returned.
struct WireRead {
    int waitMs;
    std::optional<HidReadResult> result;
};

class FakeLoggerPlatform : public HidPlatform {
public:
    static QString path() { return QStringLiteral("/dev/fake-logger"); }

    explicit FakeLoggerPlatform(bool pluggedIn = true) : wire_(std::make_shared<Wire>()) {
        wire_->pluggedIn = pluggedIn;
    }

    // The test's side.
    void plugIn() {
        const std::lock_guard lock(wire_->mutex);
        wire_->pluggedIn = true;
    }
    void setGone() {
        const std::lock_guard lock(wire_->mutex);
        wire_->gone = true;
        wire_->changed.notify_all();
    }
    // The logger sends a frame.
    void send(const Frame& frame) {
        HidReport report{};
        std::copy(frame.bytes.begin(), frame.bytes.end(), report.begin() + 1);
        const std::lock_guard lock(wire_->mutex);
        wire_->toHost.push_back(report);
        wire_->changed.notify_all();
    }
    std::vector<Frame> written() const {
        const std::lock_guard lock(wire_->mutex);
        return wire_->written;
    }
    // Every write the worker began, taken or not.
    int writeAttempts() const {
        const std::lock_guard lock(wire_->mutex);
        return wire_->writeAttempts;
    }
    std::vector<WireRead> reads() const {
        const std::lock_guard lock(wire_->mutex);
        return wire_->reads;
    }
    // Waits until done(written frames, reads) holds; false when it does not within a deadline
    // far beyond what the test needs.
    template <typename Done> bool waitUntil(Done done) const {
        std::unique_lock lock(wire_->mutex);
        return wire_->changed.wait_for(lock, std::chrono::seconds(20),
                                       [&] { return done(wire_->written, wire_->reads); });
    }

    // The platform.
    QStringList listInterfaces() override {
        const std::lock_guard lock(wire_->mutex);
        return wire_->pluggedIn ? QStringList{path()} : QStringList{};
    }
    std::shared_ptr<HidHandle> openForQuery(const QString& p) override { return open(p); }
    std::shared_ptr<HidHandle> openForRead(const QString& p) override { return open(p); }
    std::shared_ptr<HidHandle> openForWrite(const QString& p) override { return open(p); }
    HidAccess accessOf(const QString&) override { return HidAccess::Granted; }
    void watchDevices(QObject*) override {}

private:
    struct Wire {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool pluggedIn = false;
        bool gone = false;
        std::deque<HidReport> toHost;
        std::vector<Frame> written;
        std::vector<WireRead> reads;
        int writeAttempts = 0;
    };

    class Handle : public HidHandle {
    public:
        explicit Handle(std::shared_ptr<Wire> wire) : wire_(std::move(wire)) {}

        QString path() const override { return FakeLoggerPlatform::path(); }
        std::optional<HidAttributes> attributes() override {
            return HidAttributes{HidDevice::kLoggerVendorId, HidDevice::kLoggerProductId};
        }
        std::optional<HidCapabilities> capabilities() override {
            return HidCapabilities{kHidReportSize, kHidReportSize};
        }

        HidReadResult read(HidReport& report, int waitMs) override {
            std::unique_lock lock(wire_->mutex);
            const std::size_t index = wire_->reads.size();
            wire_->reads.push_back({waitMs, std::nullopt});
            wire_->changed.notify_all();
            const HidReadResult result = readLocked(lock, report, waitMs);
            wire_->reads[index].result = result;
            wire_->changed.notify_all();
            return result;
        }

        HidWriteResult write(const HidReport& report, int waitMs) override {
            std::unique_lock lock(wire_->mutex);
            ++wire_->writeAttempts;
            if (closed_)
                return HidWriteResult::Gone;
            if (wire_->gone) {
                waitOut(lock, waitMs, [] { return false; });
                return HidWriteResult::Gone;
            }
            if (std::exchange(cancelled_, false))
                return HidWriteResult::TimedOut;
            wire_->written.push_back(Frame::fromBytes(report.data() + 1));
            wire_->changed.notify_all();
            return HidWriteResult::Written;
        }

        void cancel() override {
            const std::lock_guard lock(wire_->mutex);
            cancelled_ = true;
            wire_->changed.notify_all();
        }
        void clearCancel() override {
            const std::lock_guard lock(wire_->mutex);
            cancelled_ = false;
        }
        void close() override {
            const std::lock_guard lock(wire_->mutex);
            closed_ = true;
            wire_->changed.notify_all();
        }

    private:
        HidReadResult readLocked(std::unique_lock<std::mutex>& lock, HidReport& report,
                                 int waitMs) {
            if (closed_)
                return HidReadResult::Gone;
            waitOut(lock, waitMs, [&] { return !wire_->gone && !wire_->toHost.empty(); });
            if (closed_ || wire_->gone) {
                cancelled_ = false;
                return HidReadResult::Gone;
            }
            if (std::exchange(cancelled_, false) || wire_->toHost.empty())
                return HidReadResult::TimedOut;
            report = wire_->toHost.front();
            wire_->toHost.pop_front();
            return HidReadResult::Report;
        }

        // Waits up to waitMs until ready() holds or the handle is cancelled or closed.
        template <typename Ready>
        void waitOut(std::unique_lock<std::mutex>& lock, int waitMs, Ready ready) {
            wire_->changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                                    [&] { return cancelled_ || closed_ || ready(); });
        }

        std::shared_ptr<Wire> wire_;
        bool cancelled_ = false;
        bool closed_ = false;
    };

    std::shared_ptr<HidHandle> open(const QString& p) {
        {
            const std::lock_guard lock(wire_->mutex);
            if (!wire_->pluggedIn || p != path())
                return nullptr;
        }
        return std::make_shared<Handle>(wire_);
    }

    std::shared_ptr<Wire> wire_;
};
