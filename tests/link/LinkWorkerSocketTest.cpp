#include "LinkTestApplication.h"
#include "TestSimServer.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/framing/Clock.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkMessageEvent.h"
#include "link/worker/LinkWorker.h"
#include "link/worker/ResponseRouter.h"

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The main window: takes a message per 1124 and hands device notices to the logger search.
class MainWindowStub : public QObject {
public:
    explicit MainWindowStub(HidDevice& device) : device_(device) {}

    LinkWorker* worker = nullptr;
    std::vector<std::vector<std::uint8_t>> taken;
    std::vector<Notice> noticeCodes;

protected:
    bool event(QEvent* event) override {
        if (event->type() == DeviceChangeEvent::kType) {
            noticeCodes.push_back(
                device_.handleDeviceNotice(*static_cast<DeviceChangeEvent*>(event)));
            return true;
        }
        if (event->type() != LinkMessageEvent::kType)
            return QObject::event(event);
        MessageBuffer buffer{};
        int length = 0;
        if (worker && worker->takeMessage(buffer, &length))
            taken.emplace_back(buffer.begin(), buffer.begin() + length);
        return true;
    }

private:
    HidDevice& device_;
};

// Over a real socket, a peer that sends every report back: the worker's own message returns
// as a message from the logger, and the echoed acknowledgement completes the sending.
TEST(LinkWorkerSocketTest, MessageMakesTheRoundTripAndAHangUpIsTheLoggerRemoved) {
    LinkTestApplication::ensure();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TestSimServer echo(folder.path(), QStringLiteral("echo"));
    ASSERT_TRUE(echo.isListening());
    SimSocketPlatform platform(folder.path());
    HidDevice device(platform);
    MainWindowStub mainWindow(device);
    device.registerForNotices(&mainWindow);
    ASSERT_TRUE(device.findLogger());
    ASSERT_TRUE(device.openLogger());

    ManualClock clock(500);
    ResponseRouter router(&mainWindow);
    LinkWorker worker(device, clock);
    mainWindow.worker = &worker;
    worker.setRouter(&router);
    worker.start();
    const std::vector<std::uint8_t> request = {0x30, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55,
                                               0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    worker.sendMessage(request, 0);
    // Past the link's start-up message, which waits for its time-out.
    clock.advance(3001);
    worker.wake();
    ASSERT_TRUE(LinkTestApplication::processEventsUntil([&] { return !mainWindow.taken.empty(); }));
    EXPECT_EQ(mainWindow.taken[0], request);

    echo.hangUp();
    ASSERT_TRUE(
        LinkTestApplication::processEventsUntil([&] { return !mainWindow.noticeCodes.empty(); }));
    EXPECT_EQ(mainWindow.noticeCodes[0], Notice::NoLogger);
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(worker.isRunning());
    worker.stop();
    device.registerForNotices(nullptr);
}

} // namespace
