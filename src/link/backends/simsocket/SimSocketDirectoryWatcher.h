#pragma once

#include <QFileSystemWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class DeviceNoticePoster;

// Follows the simulator directory: a socket that appears is posted as an arrival, one that
// disappears as a removal. A socket made anew at the same path (a simulator that ended, and
// another that took its name) is both: the logger that was there is gone, and the new one is
// tried. Lives on the thread that follows device notices, which must run an event loop.
class SimSocketDirectoryWatcher {
public:
    SimSocketDirectoryWatcher(const QString& directory, std::shared_ptr<DeviceNoticePoster> poster);

    // Posts the differences between the sockets there now and those seen last.
    void rescan();

private:
    QString directory_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    QFileSystemWatcher watcher_;
    struct Socket {
        QString path;
        // The file itself, so that one made anew is told from the one before: a file system may
        // give the new file the number the old one had, but not the time it was made.
        uint64_t inode = 0;
        int64_t madeSeconds = 0;
        int64_t madeNanoseconds = 0;
        bool operator==(const Socket&) const = default;
    };
    static QList<Socket> socketsIn(const QString& directory);

    // A handful of sockets at most: a list is all it takes.
    QList<Socket> sockets_;
};
