#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QFile>
#include <QStringList>
#include <sys/stat.h>

SimSocketDirectoryWatcher::SimSocketDirectoryWatcher(const QString& directory,
                                                     std::shared_ptr<DeviceNoticePoster> poster)
    : directory_(directory), poster_(std::move(poster)), sockets_(socketsIn(directory)) {
    watcher_.addPath(directory_);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString&) { rescan(); });
}

QList<SimSocketDirectoryWatcher::Socket>
SimSocketDirectoryWatcher::socketsIn(const QString& directory) {
    QList<Socket> sockets;
    for (const QString& path : SimSocketPlatform::socketPaths(directory)) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            sockets.append({path, uint64_t(info.st_ino), int64_t(info.st_ctim.tv_sec),
                            int64_t(info.st_ctim.tv_nsec)});
    }
    return sockets;
}

void SimSocketDirectoryWatcher::rescan() {
    const QList<Socket> now = socketsIn(directory_);
    QStringList gone;
    QStringList arrived;
    for (const Socket& socket : sockets_)
        if (!now.contains(socket))
            gone.append(socket.path);
    for (const Socket& socket : now)
        if (!sockets_.contains(socket))
            arrived.append(socket.path);
    // Sorted, so that several changes at once come in a fixed order.
    gone.sort();
    arrived.sort();
    sockets_ = now;
    for (const QString& path : gone)
        poster_->post(DeviceChangeEvent::Change::Removal, path);
    for (const QString& path : arrived)
        poster_->post(DeviceChangeEvent::Change::Arrival, path);
}
