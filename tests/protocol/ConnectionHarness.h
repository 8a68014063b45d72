#pragma once

#include "logdata/record/LogList.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/RequestSink.h"
#include "protocol/messages/Responses.h"
#include "sim/SimLoopback.h"

#include <QStringList>
#include <functional>
#include <vector>

// What the main window would have shown and done for the connection.
class RecordingObserver : public ConnectionObserver {
public:
    void showConnectionState(const QString& text) override { states.append(text); }
    void showTitle(const QString& text) override { title = text; }
    void setDeviceCommandsEnabled(bool enabled, bool) override { commandsEnabled = enabled; }
    void addDeviceLogItem(Log&) override { ++treeItemsAdded; }
    void liveLogGrew(Log&, bool fromStart) override {
        ++refreshes;
        clears += fromStart ? 1 : 0;
    }
    void scanDrive() override { ++driveScans; }
    void removeDriveLogs() override { ++driveLogRemovals; }

    QStringList states;
    QString title;
    bool commandsEnabled = false;
    int treeItemsAdded = 0;
    int refreshes = 0;
    int clears = 0;
    int driveScans = 0;
    int driveLogRemovals = 0;
};

// A DeviceConnection talking to a simulated logger over the in-memory wire on the manual clock,
// each message the host takes handed to the connection as the main window gets it.
class ConnectionHarness : public RequestSink {
public:
    explicit ConnectionHarness(const SimLoggerConfig& config)
        : loop(config), connection(logs, *this, observer) {}

    void send(const Request& request) override {
        requests.push_back(request);
        if (!lose || !lose(request))
            loop.send(request.message(), request.retries);
    }

    // Requests that never reach the logger (their every frame lost on the way), when it says so.
    std::function<bool(const Request&)> lose;

    // Runs the loop until done() holds, at most for the time given; false when it never did.
    bool runUntil(const std::function<bool()>& done, uint32_t maxMilliseconds) {
        for (uint32_t i = 0; i < maxMilliseconds; ++i) {
            loop.iterate();
            deliver();
            if (done())
                return true;
        }
        return false;
    }
    void run(uint32_t milliseconds) {
        runUntil([] { return false; }, milliseconds);
    }

    bool runUntilIdentified(uint32_t maxMilliseconds = 60000) {
        return runUntil(
            [&] {
                return connection.isSerialRead() &&
                       (connection.isIdentified() || connection.identificationReceived());
            },
            maxMilliseconds);
    }

    // Changes what the logger said before the connection sees it (a reply the simulator cannot
    // give, for instance).
    std::function<void(MessageBuffer&)> rewrite;
    // Sees each message before the connection, as an open device dialog does; false keeps it
    // from the connection.
    std::function<bool(const MessageBuffer&)> intercept;

    SimLoopback loop;
    LogList logs;
    RecordingObserver observer;
    DeviceConnection connection;
    std::vector<Request> requests;

private:
    void deliver() {
        for (const SimLoopback::Received& message : loop.takeReceived()) {
            MessageBuffer buffer = Responses::toBuffer(message.bytes);
            if (rewrite)
                rewrite(buffer);
            if (!intercept || intercept(buffer))
                connection.handleMessage(buffer);
        }
    }
};
