#include "link/backends/GuardedHandle.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// What the device saw, kept beyond the device's own end.
struct DeviceLog {
    std::atomic<int> calls = 0;
    std::atomic<bool> reading = false;
    std::atomic<bool> destroyed = false;
    std::atomic<bool> destroyedWhileReading = false;
    std::promise<void> readStarted;
};

// A device whose read waits for its cancel or its time, as the platforms' reads do.
class FakeDevice {
public:
    explicit FakeDevice(std::shared_ptr<DeviceLog> log, bool gone = false)
        : log_(std::move(log)), gone_(gone) {}
    ~FakeDevice() {
        log_->destroyedWhileReading = log_->reading.load();
        log_->destroyed = true;
    }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    bool isGone() const { return gone_; }

    HidReadResult read(HidReport&, const IoDeadline& deadline, IoCancel& cancel) {
        ++log_->calls;
        log_->reading = true;
        log_->readStarted.set_value();
        cancel.wait(deadline.remainingMs());
        log_->reading = false;
        return HidReadResult::TimedOut;
    }

    HidWriteResult write(const HidReport&, const IoDeadline&, IoCancel&) {
        ++log_->calls;
        return HidWriteResult::Written;
    }

private:
    std::shared_ptr<DeviceLog> log_;
    const bool gone_;
};

class FakeHandle final : public GuardedHandle<FakeDevice> {
public:
    explicit FakeHandle(std::shared_ptr<FakeDevice> device) : GuardedHandle(std::move(device)) {}

    QString path() const override { return QStringLiteral("fake"); }
    std::optional<HidAttributes> attributes() override { return std::nullopt; }
    std::optional<HidCapabilities> capabilities() override { return std::nullopt; }
};

TEST(GuardedHandle, CloseEndsTheReadInProgressAndLetsTheDeviceGoOnlyAfterIt) {
    const auto log = std::make_shared<DeviceLog>();
    FakeHandle handle(std::make_shared<FakeDevice>(log));
    std::future<void> started = log->readStarted.get_future();
    HidReadResult result = HidReadResult::Report;
    std::thread reader([&] {
        HidReport report{};
        result = handle.read(report, 600000);
    });
    started.wait();
    handle.close();
    reader.join();

    // The read that the close cut short finds the handle gone, not just timed out.
    EXPECT_EQ(result, HidReadResult::Gone);
    EXPECT_TRUE(log->destroyed);
    EXPECT_FALSE(log->destroyedWhileReading);
}

// A closed handle, one without a device and one whose device is gone answer Gone without
// asking the device.
TEST(GuardedHandle, NoUsableDeviceIsGoneWithoutAskingIt) {
    enum class State { Closed, NoDevice, DeviceGone };
    for (const State state : {State::Closed, State::NoDevice, State::DeviceGone}) {
        SCOPED_TRACE(int(state));
        const auto log = std::make_shared<DeviceLog>();
        const bool gone = state == State::DeviceGone;
        FakeHandle handle(state == State::NoDevice ? nullptr
                                                   : std::make_shared<FakeDevice>(log, gone));
        if (state == State::Closed)
            handle.close();
        HidReport report{};
        EXPECT_EQ(handle.read(report, 0), HidReadResult::Gone);
        EXPECT_EQ(handle.write(report, 0), HidWriteResult::Gone);
        EXPECT_EQ(log->calls, 0);
    }
}

} // namespace
