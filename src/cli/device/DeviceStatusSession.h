#pragma once

#include "cli/CliTexts.h"
#include "cli/device/LoggerReceiver.h"
#include "logdata/record/LogList.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/RequestSink.h"

#include <QList>
#include <functional>
#include <optional>

class CliOutput;
class DeviceChangeEvent;
class HidDevice;
class LinkWorker;
class SettingsConversation;

// The tool's receiver of the logger's messages and device notices while a device command runs.
// It holds the main window's conversation through a DeviceConnection, the one implementation of
// it: once the logger is known it prints protocol kind, model, device name and serial number
// (device probe ends there), then the connection-state label after every status response
// (device status); quiet, it prints nothing while the conversation fetches the live file
// (device download).
class DeviceStatusSession : public LoggerReceiver, public RequestSink, public ConnectionObserver {
public:
    DeviceStatusSession(HidDevice& device, LinkWorker& worker, CliOutput& out, int lang);

    // Called when the logger has gone for good.
    void setGoneHook(std::function<void()> hook) { gone_ = std::move(hook); }
    // Called once the identity is complete (and printed); with stopAtIdentity nothing the logger
    // sends after it is taken.
    void setIdentityHook(std::function<void()> hook, bool stopAtIdentity) {
        identityDone_ = std::move(hook);
        stopAtIdentity_ = stopAtIdentity;
    }
    // A logger that goes away may come back: the conversation then starts again, and a
    // download goes on from the bytes held, as in the window. Only our own logger is taken
    // back: another one that is plugged in meanwhile ends the session.
    void setWaitForReturn(bool wait) { waitForReturn_ = wait; }
    // Away and not back yet (with setWaitForReturn).
    bool isLoggerAway() const { return loggerAway_; }
    // A logger with another model or serial number came in its place.
    bool isOtherLogger() const { return otherLogger_; }
    // Quiet: nothing is printed (device download), the conversation runs all the same.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // How the identity and the statuses are printed: as lines of text, as one JSON document of
    // the identity (device probe --json), or as JSON Lines, the identity first, then one
    // object per status (device status --json).
    enum class Output { Text, JsonDocument, JsonLines };
    void setOutput(Output output) { output_ = output; }
    bool hasIdentity() const { return identityPrinted_; }
    // Status responses since the identity was complete.
    int statusesSinceIdentity() const { return statusesSinceIdentity_; }
    bool isLoggerGone() const { return loggerGone_; }
    const DeviceConnection& connection() const { return connection_; }
    DeviceConnection& connection() { return connection_; }
    // A settings conversation sees every message before the connection, as its dialog would.
    void setConversation(SettingsConversation* conversation) { conversation_ = conversation; }
    // Runs after each message has been handled.
    void setAfterMessageHook(std::function<void()> hook) { afterMessage_ = std::move(hook); }
    // What the logger has not told yet, in the order it is asked for.
    QList<CliTexts::ProbeItem> missing() const;

    void send(const Request& request) override;

private:
    void handleNotice(const DeviceChangeEvent& notice) override;
    void handleMessage(const MessageBuffer& message) override;
    bool identityComplete() const;
    void checkSameLogger();
    void printIdentity();
    void printStatus(const MessageBuffer& message);
    QString modelText() const;

    HidDevice& device_;
    CliOutput& out_;
    int lang_;
    LogList logs_;
    DeviceConnection connection_;
    bool identityPrinted_ = false;
    bool quiet_ = false;
    Output output_ = Output::Text;
    int statusesSinceIdentity_ = 0;
    bool loggerGone_ = false;
    bool waitForReturn_ = false;
    bool loggerAway_ = false;
    bool otherLogger_ = false;
    std::optional<LoggerIdentity> firstIdentity_;
    std::function<void()> gone_;
    std::function<void()> identityDone_;
    bool stopAtIdentity_ = false;
    SettingsConversation* conversation_ = nullptr;
    std::function<void()> afterMessage_;
};
