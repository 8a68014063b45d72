#include "MainWindowHarness.h"
#include "dialogs/DeviceDialog.h"
#include "link/hid/DeviceChangeEvent.h"
#include "link/hid/HidPlatform.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "shell/loading/LogTree.h"
#include "shell/window/CommandIds.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A storm of device notices: the logger and other HID devices plugged in and out two hundred
// times within a few seconds, while the logger's live file downloads and a settings dialog is
// open. Afterwards the right logger is open, or none; no handle of a device that went was used;
// every dialog went with its logger; the tree holds the right logs.

namespace {

// HID interfaces that come and go: the logger, whose handles reach the simulated logger's wire,
// and devices of other vendor and product ids. Each arrival and removal is posted to the
// receiver as the hot-plug monitor posts it. A read or write on a closed handle, or on a
// handle of any device but the logger, is a fault the test reports.
class StormPlatform : public HidPlatform {
public:
    static QString loggerPath() { return QStringLiteral("/dev/hidraw-logger"); }

    struct Device {
        QString path;
        HidAttributes attributes;
        bool present = true;
    };

    StormPlatform()
        : devices_{
              {loggerPath(), {HidDevice::kLoggerVendorId, HidDevice::kLoggerProductId}},
              {QStringLiteral("/dev/hidraw-keyboard"), {0x046D, 0xC31C}},
              {QStringLiteral("/dev/hidraw-mouse"), {0x046D, 0xC077}},
              // The logger's vendor, another product.
              {QStringLiteral("/dev/hidraw-badge"), {HidDevice::kLoggerVendorId, 0x0001}},
          } {}

    void setWire(SimMemoryTransport* wire) { wire_ = wire; }
    const std::vector<Device>& devices() const { return devices_; }

    // Plugs the device in or pulls it out, and tells the receiver.
    void toggle(size_t index) {
        Device& device = devices_[index];
        device.present = !device.present;
        if (device.path == loggerPath() && wire_)
            wire_->setConnected(device.present);
        if (receiver_)
            QCoreApplication::postEvent(
                receiver_,
                new DeviceChangeEvent(device.present ? DeviceChangeEvent::Change::Arrival
                                                     : DeviceChangeEvent::Change::Removal,
                                      device.path));
    }
    bool isPresent(const QString& path) const {
        const Device* device = find(path);
        return device && device->present;
    }

    // The paths of the handles not closed yet, one entry per handle.
    QStringList openHandles() const {
        QStringList paths;
        for (const auto& state : handles_)
            if (!state->closed)
                paths.append(state->path);
        return paths;
    }
    const std::vector<std::string>& faults() const { return faults_; }
    int reads() const { return reads_; }

    QStringList listInterfaces() override {
        QStringList paths;
        for (const Device& device : devices_)
            if (device.present)
                paths.append(device.path);
        return paths;
    }
    std::shared_ptr<HidHandle> openForQuery(const QString& path) override { return open(path); }
    std::shared_ptr<HidHandle> openForRead(const QString& path) override { return open(path); }
    std::shared_ptr<HidHandle> openForWrite(const QString& path) override { return open(path); }
    // Rights are no matter in the storm: every present device may be opened.
    HidAccess accessOf(const QString&) override { return HidAccess::Granted; }
    void watchDevices(QObject* receiver) override { receiver_ = receiver; }

private:
    struct HandleState {
        QString path;
        bool closed = false;
    };

    class Handle : public HidHandle {
    public:
        Handle(StormPlatform& platform, std::shared_ptr<HandleState> state)
            : platform_(platform), state_(std::move(state)) {}

        QString path() const override { return state_->path; }
        std::optional<HidAttributes> attributes() override {
            const Device* device = platform_.find(state_->path);
            return device ? std::optional(device->attributes) : std::nullopt;
        }
        std::optional<HidCapabilities> capabilities() override {
            return HidCapabilities{kHidReportSize, kHidReportSize};
        }
        HidReadResult read(HidReport& report, int) override {
            if (!platform_.usable(*state_, "read"))
                return HidReadResult::Gone;
            ++platform_.reads_;
            Frame frame;
            if (!platform_.wire_->takeForHost(frame))
                return HidReadResult::TimedOut;
            report = {};
            std::copy(frame.bytes.begin(), frame.bytes.end(), report.begin() + 1);
            return HidReadResult::Report;
        }
        HidWriteResult write(const HidReport& report, int) override {
            if (!platform_.usable(*state_, "write"))
                return HidWriteResult::Gone;
            platform_.wire_->putFromHost(Frame::fromBytes(report.data() + 1));
            return HidWriteResult::Written;
        }
        void cancel() override {}
        void clearCancel() override {}
        void close() override { state_->closed = true; }

    private:
        StormPlatform& platform_;
        std::shared_ptr<HandleState> state_;
    };

    const Device* find(const QString& path) const {
        for (const Device& device : devices_)
            if (device.path == path)
                return &device;
        return nullptr;
    }

    std::shared_ptr<HidHandle> open(const QString& path) {
        if (!isPresent(path))
            return nullptr;
        handles_.push_back(std::make_shared<HandleState>(HandleState{path}));
        return std::make_shared<Handle>(*this, handles_.back());
    }

    // A device that went but whose removal has not been handled yet answers as a hung-up one
    // does; a closed handle, or I/O on another device, must never be tried.
    bool usable(const HandleState& state, const char* what) {
        if (state.closed)
            fault(std::string(what) + " on a closed handle of " + state.path.toStdString());
        else if (state.path != loggerPath())
            fault(std::string(what) + " on another device " + state.path.toStdString());
        return !state.closed && state.path == loggerPath() && isPresent(state.path) && wire_;
    }
    void fault(const std::string& what) {
        if (faults_.size() < 20)
            faults_.push_back(what);
    }

    std::vector<Device> devices_;
    std::vector<std::shared_ptr<HandleState>> handles_;
    SimMemoryTransport* wire_ = nullptr;
    QObject* receiver_ = nullptr;
    std::vector<std::string> faults_;
    int reads_ = 0;
};

SimLoggerConfig loggingLogger() {
    SimLoggerConfig config;
    config.model = QStringLiteral("QM-05");
    config.name = QStringLiteral("Freezer");
    config.serialNumber = QStringLiteral("QM-2403-0042");
    config.intervalSeconds = 300;
    config.speed = 1e-6; // no new records while the test runs
    config.rowsLogged = 3000;
    config.logging = true;
    return config;
}

// The logs of the tree that came from the logger.
QStringList deviceLogTitles(MainWindow& window) {
    QStringList titles;
    for (const QString& title : window.tree()->topLevelTitles()) {
        const Log* log = window.logs().find(title);
        if (log && log->isDeviceLog())
            titles.append(title);
    }
    return titles;
}

// One storm's window: the platform first, so that the window's device can use it from its
// creation on.
class StormRun {
public:
    StormRun() : harness_(Language::kEnglish, loggingLogger(), false, &platform_) {
        platform_.setWire(&harness_.link.loop.wire);
        // Without its drive the logger's live log comes over the link alone.
        harness_.drive.eject();
    }

    StormPlatform& platform() { return platform_; }
    MainWindow& window() { return *harness_.window; }
    LoopbackWindowLink& link() { return harness_.link; }
    QByteArray liveFileBytes() { return link().loop.logger.memory().liveFile()->bytes; }
    qsizetype heldBytes() {
        const Log* log = window().connection().deviceLog();
        return log ? log->rawSize() : 0;
    }
    const DeviceDialog* dialog() const { return dialog_.data(); }
    int dialogsOpened() const { return dialogsOpened_; }
    int dialogsOutlivingTheirLogger() const { return dialogsOutlivingTheirLogger_; }

    // The user selects the logger's live log once it is in the tree, which makes it download;
    // false when it did not come within the time given.
    bool showLiveLog(uint32_t waitMs) {
        const DeviceConnection& connection = window().connection();
        if (!connection.isLiveDownload() &&
            !link().pump(window(), waitMs, [&] { return connection.isLiveDownload(); }))
            return false;
        const Log* current = window().logs().current();
        if (!current || current->title() != connection.liveFile())
            window().tree()->selectTitle(connection.liveFile());
        return true;
    }

    // A dialog the user opens while the logger is there; it must go when the logger goes.
    void openDialog() {
        if (window().deviceDialog() || !window().connection().isIdentified())
            return;
        window().runCommand(CommandId::ID_ALARM);
        dialog_ = window().deviceDialog();
        noticesWhenOpened_ = link().notices.size();
        dialogsOpened_ += dialog_ ? 1 : 0;
    }

    // A dialog still shown after a notice that said the logger went is one that outlived it.
    void checkDialog() {
        if (!dialog_ || !dialog_->isVisible())
            return;
        for (size_t i = noticesWhenOpened_; i < link().notices.size(); ++i)
            if (link().notices[i] == Notice::NoLogger)
                ++dialogsOutlivingTheirLogger_;
    }

private:
    StormPlatform platform_;
    MainWindowHarness harness_;
    QPointer<DeviceDialog> dialog_;
    size_t noticesWhenOpened_ = 0;
    int dialogsOpened_ = 0;
    int dialogsOutlivingTheirLogger_ = 0;
};

TEST(HotPlugStorm, TwoHundredNoticesLeaveTheRightLoggerOpenAndNoHandleOfAGoneDevice) {
    Language::setIndex(Language::kEnglish);
    struct Case {
        const char* name;
        bool loggerInAtTheEnd;
        uint64_t seed;
    };
    for (const Case c : {Case{"the logger plugged in at the end", true, 11},
                         Case{"the logger pulled out at the end", false, 12}}) {
        SCOPED_TRACE(c.name);
        auto run = std::make_unique<StormRun>();
        StormPlatform& platform = run->platform();
        ASSERT_TRUE(run->link().isOpen());
        const QByteArray file = run->liveFileBytes();
        // A download under way and a dialog open when the storm begins.
        ASSERT_TRUE(run->showLiveLog(60000));
        ASSERT_TRUE(run->link().pump(run->window(), 600000,
                                     [&] { return run->heldBytes() > file.size() / 4; }));
        ASSERT_LT(run->heldBytes(), file.size());
        run->openDialog();
        ASSERT_TRUE(run->dialog());

        std::mt19937_64 random(c.seed);
        const size_t loggerIndex = 0;
        const size_t deviceCount = platform.devices().size();
        for (int event = 0; event < 200;) {
            // Now and then a burst of notices that all wait before the window handles the
            // first: the devices it finds then are no longer those the notices told of.
            const int burst = random() % 6 == 0 ? 2 + int(random() % 4) : 1;
            for (int k = 0; k < burst && event < 200; ++k, ++event) {
                // The logger in two notices of five, the other devices in the rest.
                const size_t device =
                    random() % 5 < 2 ? loggerIndex : 1 + size_t(random() % (deviceCount - 1));
                platform.toggle(device);
            }
            // Mostly a few milliseconds apart; now and then a pause in which the logger is
            // identified again, its download goes on and a dialog can open.
            const bool pause = random() % 10 == 0;
            run->link().pump(run->window(),
                             uint32_t(pause ? 1000 + random() % 3000 : 1 + random() % 25));
            run->checkDialog();
            if (pause || random() % 8 == 0) {
                run->openDialog();
                run->showLiveLog(0);
            }
        }
        if (platform.isPresent(StormPlatform::loggerPath()) != c.loggerInAtTheEnd)
            platform.toggle(loggerIndex);
        // The other devices stay as the storm left them; the last notices are handled.
        run->link().pump(run->window(), 100);
        run->checkDialog();
        QCoreApplication::processEvents();

        const auto& notices = run->link().notices;
        std::printf("storm: %zu notices handled, %td of them \"no logger\", %d dialogs opened, "
                    "%d reads of the logger\n",
                    notices.size(), std::count(notices.begin(), notices.end(), Notice::NoLogger),
                    run->dialogsOpened(), platform.reads());
        EXPECT_GE(notices.size(), 200u);
        EXPECT_EQ(platform.faults(), std::vector<std::string>{});
        EXPECT_EQ(run->dialogsOutlivingTheirLogger(), 0);
        EXPECT_GT(run->dialogsOpened(), 1);
        EXPECT_GT(platform.reads(), 0);
        if (c.loggerInAtTheEnd) {
            // The download starts again and ends with the logger's file.
            ASSERT_TRUE(run->showLiveLog(60000));
            ASSERT_TRUE(run->link().pump(run->window(), 2'000'000,
                                         [&] { return run->heldBytes() >= file.size(); }));
            EXPECT_TRUE(run->link().isOpen());
            EXPECT_EQ(run->link().device->devicePath(), StormPlatform::loggerPath());
            const Log* log = run->window().connection().deviceLog();
            ASSERT_TRUE(log);
            EXPECT_TRUE(QByteArray(log->rawData(), log->rawSize()) == file);
            EXPECT_EQ(deviceLogTitles(run->window()), QStringList{log->title()});
            // The open device's handles and no others.
            for (const QString& path : platform.openHandles())
                EXPECT_EQ(path, StormPlatform::loggerPath());
            EXPECT_LE(platform.openHandles().size(), 3);
        } else {
            run->link().pump(run->window(), 5000);
            EXPECT_FALSE(run->link().isOpen());
            EXPECT_FALSE(run->link().device->isPresent());
            EXPECT_EQ(deviceLogTitles(run->window()), QStringList{});
            EXPECT_EQ(platform.openHandles().join(u' ').toStdString(), "");
            EXPECT_FALSE(run->window().connection().isIdentified());
            EXPECT_TRUE(!run->dialog() || !run->dialog()->isVisible());
        }
        EXPECT_EQ(platform.faults(), std::vector<std::string>{});
    }
}

} // namespace
