#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>
#include <memory>

class DeviceNoticePoster;

// Follows the simulator directory: a socket that appears is posted as an arrival, one that
// disappears as a removal. Lives on the thread that follows device notices, which must run
// an event loop.
class SimSocketDirectoryWatcher {
public:
    SimSocketDirectoryWatcher(const QString& directory, std::shared_ptr<DeviceNoticePoster> poster);

    // Posts the differences between the sockets there now and those seen last.
    void rescan();

private:
    QString directory_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    QFileSystemWatcher watcher_;
    // A handful of sockets at most: a list is all it takes.
    QStringList sockets_;
};
