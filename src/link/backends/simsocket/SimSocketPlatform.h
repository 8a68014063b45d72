#pragma once

#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"
#include "link/hid/HidPlatform.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

class DeviceNoticePoster;
class SimSocketConnection;

// Simulated loggers as HID interfaces: every socket <name>.sock in the simulator directory is
// one logger, its path the socket's path. A socket that appears is an arrival, one that
// disappears (or a connection that ends) a removal. A connection that ends, or a socket that
// does not answer, while the socket stays is tried again later (see SimSocketDirectoryWatcher).
class SimSocketPlatform : public HidPlatform {
public:
    // The directory of the environment, see defaultDirectory().
    SimSocketPlatform();
    explicit SimSocketPlatform(const QString& directory, SimSocketRetryDelays retryDelays = {});
    ~SimSocketPlatform() override;

    // $TAVRIX_SIM_DIR, else $XDG_RUNTIME_DIR/tavrix-sim, else /tmp/tavrix-sim-<uid>.
    static QString defaultDirectory();
    const QString& directory() const { return directory_; }
    // The sockets named *.sock in directory, sorted by name; none when the directory does not
    // belong to this user (a directory in /tmp could have been made by anyone).
    static QStringList socketPaths(const QString& directory);

    QStringList listInterfaces() override;
    std::shared_ptr<HidHandle> openForQuery(const QString& path) override;
    std::shared_ptr<HidHandle> openForRead(const QString& path) override;
    std::shared_ptr<HidHandle> openForWrite(const QString& path) override;
    // A socket is connected to only with the right to write it. Checked without connecting:
    // the simulator serves one connection at a time.
    HidAccess accessOf(const QString& path) override;
    // Creates the directory (mode 0700) when it is missing, so that loggers started later
    // are seen.
    void watchDevices(QObject* receiver) override;

private:
    std::shared_ptr<HidHandle> openHandle(const QString& path);
    std::shared_ptr<SimSocketConnection> connection(const QString& path);

    QString directory_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    // Tells the watcher how each connection went, so that a logger that let go is tried again.
    std::shared_ptr<DeviceNoticePoster> connectionPoster_;
    SimSocketRetryDelays retryDelays_;
    std::mutex connectionsMutex_;
    // The live connection of each logger, shared by its handles.
    std::map<QString, std::weak_ptr<SimSocketConnection>> connections_;
    std::unique_ptr<SimSocketDirectoryWatcher> watcher_;
};
