#pragma once

#include "link/LinkStack.h"
#include "link/hid/HidDevice.h"
#include "link/worker/LinkMessageEvent.h"
#include "protocol/drive/SimDriveVolumeSource.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/logger/WindowLink.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SharedFonts.h"
#include "sim/SimDrive.h"
#include "sim/SimLoopback.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The main window's link to a simulated logger in memory: requests go to the logger at once,
// and pump() runs both sides on the manual clock, handing each message the host takes to the
// window as message 1124 would.
//
// With a platform of the test's (useDevice) the logger is found, opened and closed by a
// HidDevice over it, as the program's link does, device notices come from the platform, and
// every frame passes through the device's handles, as the link worker moves them.
class LoopbackWindowLink : public WindowLink {
public:
    LoopbackWindowLink(const SimLoggerConfig& config, SimDrive* drive) : loop(config, 0, drive) {}

    void useDevice(HidPlatform& platform) {
        device = std::make_unique<HidDevice>(platform);
        loop.setHostPump([this] { pumpThroughDevice(); });
    }

    void send(const Request& request) override {
        sent.push_back(request);
        loop.send(request.message(), request.retries);
    }
    void registerForNotices(QObject* window) override {
        if (device)
            device->registerForNotices(window);
    }
    Notice searchAndOpen() override {
        if (!device)
            return plugged ? Notice::LoggerOpened : Notice::NoLogger;
        if (!device->findLogger())
            return Notice::NoLogger;
        const bool opened = device->openLogger();
        if (device->isAccessDenied())
            return Notice::AccessDenied;
        return opened ? Notice::LoggerOpened : Notice::NoLogger;
    }
    bool isOpen() const override { return device ? device->isOpen() : plugged; }
    QString devicePath() const override { return QStringLiteral("/dev/hidraw-loopback"); }
    Notice handleNotice(const DeviceChangeEvent& notice) override {
        const Notice handled = device ? device->handleDeviceNotice(notice) : Notice::NothingChanged;
        notices.push_back(handled);
        return handled;
    }
    // The messages that pump() hands to an open device dialog come as forwarded copies.
    bool takeMessage(const LinkMessageEvent& event, MessageBuffer& message) override {
        if (!event.isForwarded())
            return false;
        message = event.message();
        return true;
    }
    void setReceiver(QObject* dialog) override { receiver = dialog; }
    void forward(const MessageBuffer& message) override { forwarded.push_back(message); }
    void startWorkers(QObject*) override {}
    void stopWorkers() override { ++workerStops; }

    // Runs the loop for the milliseconds given, or until done() holds after a message. Events
    // are processed as well, so that the file reader's reports come in.
    bool pump(MainWindow& window, uint32_t milliseconds,
              const std::function<bool()>& done = nullptr) {
        for (uint32_t i = 0; i < milliseconds; ++i) {
            loop.iterate();
            if (i % 10 == 0)
                QCoreApplication::processEvents();
            for (const SimLoopback::Received& received : loop.takeReceived()) {
                MessageBuffer message{};
                std::copy_n(received.bytes.begin(), std::min(received.bytes.size(), message.size()),
                            message.begin());
                deliver(window, message);
                if (onMessage)
                    onMessage();
                if (done && done())
                    return true;
            }
        }
        return false;
    }

    bool sentRequest(uint8_t messageClass, uint8_t code) const {
        for (const Request& request : sent) {
            const auto bytes = request.message();
            if (bytes.size() >= 2 && bytes[0] == messageClass && bytes[1] == code)
                return true;
        }
        return false;
    }

    // To the device dialog that is the receiver, as the router hands it over, or else to the
    // window; what the dialog forwards then reaches the window.
    void deliver(MainWindow& window, const MessageBuffer& message) {
        if (receiver) {
            LinkMessageEvent event(message);
            QCoreApplication::sendEvent(receiver, &event);
        } else {
            window.handleLoggerMessage(message);
        }
        for (const MessageBuffer& copy : std::exchange(forwarded, {}))
            window.handleLoggerMessage(copy);
    }

    // One pass of the link worker's I/O: with no logger present the frames are dropped, with
    // one open a frame is written and one read.
    void pumpThroughDevice() {
        if (!device->isPresent()) {
            loop.host.flushFrames();
            return;
        }
        if (!device->isOpen())
            return;
        Frame frame;
        if (loop.host.takeOutgoingFrame(frame)) {
            HidReport report{};
            std::copy(frame.bytes.begin(), frame.bytes.end(), report.begin() + 1);
            device->writeReport(report, 0);
        }
        HidReport report{};
        if (device->readReport(report, 0) == HidReadResult::Report)
            loop.host.putIncomingFrame(Frame::fromBytes(report.data() + 1));
    }

    SimLoopback loop;
    std::unique_ptr<HidDevice> device;
    std::vector<Notice> notices; // what the window made of each device notice, in order
    QPointer<QObject> receiver;
    std::vector<MessageBuffer> forwarded;
    bool plugged = true;
    int workerStops = 0;
    std::vector<Request> sent;
    std::function<void()> onMessage;
};

// A main window with a simulated logger (unplugged unless the test plugs it in), its drive in a
// temporary folder, and a running file reader. Message boxes and file dialogs are answered by
// the test and recorded.
class MainWindowHarness {
public:
    static constexpr const char* kDriveName = "logger";

    // With a device platform, the logger is behind a HidDevice over it (see LoopbackWindowLink)
    // and plugged does not count.
    explicit MainWindowHarness(int lang, const SimLoggerConfig& config = {}, bool plugged = false,
                               HidPlatform* devicePlatform = nullptr)
        : drive(folder.path(), QString::fromLatin1(kDriveName)),
          volumes(folder.path(), QString::fromLatin1(kDriveName)), link(config, &drive) {
        SharedFonts::create();
        link.plugged = plugged;
        if (devicePlatform)
            link.useDevice(*devicePlatform);
        MessageBoxes::setInterceptor([this](const MessageBoxes::Request& request) {
            boxes.push_back(request);
            return answer;
        });
        FileDialogs::setInterceptor(
            [this](FileDialogs::Kind, const QString&) { return chosenFile; });
        window = std::make_unique<MainWindow>(link, reader, volumes, lang);
        window->resize(1100, 700);
        reader.startThread(window.get());
    }
    ~MainWindowHarness() {
        reader.stop();
        window.reset();
        MessageBoxes::setInterceptor(nullptr);
        FileDialogs::setInterceptor(nullptr);
    }

    // Processes events until done() holds; false after the time-out.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    QTemporaryDir folder;
    SimDrive drive;
    bool driveReady = drive.prepare(nullptr); // before the logger writes its files there
    SimDriveVolumeSource volumes;
    LoopbackWindowLink link;
    FileReaderThread reader;
    std::unique_ptr<MainWindow> window;
    std::vector<MessageBoxes::Request> boxes;
    MessageBoxes::Answer answer = MessageBoxes::Answer::Ok;
    QString chosenFile;
};
