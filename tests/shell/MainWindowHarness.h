#pragma once

#include "link/LinkStack.h"
#include "link/worker/LinkMessageEvent.h"
#include "protocol/SimDriveVolumeSource.h"
#include "shell/CKVMain.h"
#include "shell/SharedFonts.h"
#include "shell/WindowLink.h"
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
class LoopbackWindowLink : public WindowLink {
public:
    LoopbackWindowLink(const SimLoggerConfig& config, SimDrive* drive) : loop(config, 0, drive) {}

    void send(const Request& request) override {
        sent.push_back(request);
        loop.send(request.message(), request.retries);
    }
    void registerForNotices(QObject*) override {}
    Notice searchAndOpen() override { return plugged ? Notice::LoggerOpened : Notice::NoLogger; }
    bool isOpen() const override { return plugged; }
    QString devicePath() const override { return QStringLiteral("/dev/hidraw-loopback"); }
    Notice handleNotice(const DeviceChangeEvent&) override { return Notice::NothingChanged; }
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
    bool pump(CKVMain& window, uint32_t milliseconds, const std::function<bool()>& done = nullptr) {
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
    void deliver(CKVMain& window, const MessageBuffer& message) {
        if (receiver) {
            LinkMessageEvent event(message);
            QCoreApplication::sendEvent(receiver, &event);
        } else {
            window.handleLoggerMessage(message);
        }
        for (const MessageBuffer& copy : std::exchange(forwarded, {}))
            window.handleLoggerMessage(copy);
    }

    SimLoopback loop;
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

    explicit MainWindowHarness(int lang, const SimLoggerConfig& config = {}, bool plugged = false)
        : drive(folder.path(), QString::fromLatin1(kDriveName)),
          volumes(folder.path(), QString::fromLatin1(kDriveName)), link(config, &drive) {
        SharedFonts::create();
        link.plugged = plugged;
        MessageBoxes::setInterceptor([this](const MessageBoxes::Request& request) {
            boxes.push_back(request);
            return answer;
        });
        FileDialogs::setInterceptor(
            [this](FileDialogs::Kind, const QString&) { return chosenFile; });
        window = std::make_unique<CKVMain>(link, reader, volumes, lang);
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
    CReadFileThread reader;
    std::unique_ptr<CKVMain> window;
    std::vector<MessageBoxes::Request> boxes;
    MessageBoxes::Answer answer = MessageBoxes::Answer::Ok;
    QString chosenFile;
};
