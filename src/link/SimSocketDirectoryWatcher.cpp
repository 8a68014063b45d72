#include "SimSocketDirectoryWatcher.h"

#include "DeviceChangeEvent.h"
#include "DeviceNoticePoster.h"
#include "SimSocketPlatform.h"

#include <QStringList>

namespace {

QSet<QString> socketsIn(const QString& directory) {
    const QStringList paths = SimSocketPlatform::socketPaths(directory);
    return QSet<QString>(paths.begin(), paths.end());
}

} // namespace

SimSocketDirectoryWatcher::SimSocketDirectoryWatcher(const QString& directory,
                                                     std::shared_ptr<DeviceNoticePoster> poster)
    : directory_(directory), poster_(std::move(poster)), sockets_(socketsIn(directory)) {
    watcher_.addPath(directory_);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString&) { rescan(); });
}

void SimSocketDirectoryWatcher::rescan() {
    const QSet<QString> now = socketsIn(directory_);
    QStringList gone(sockets_.begin(), sockets_.end());
    QStringList arrived(now.begin(), now.end());
    gone.removeIf([&](const QString& path) { return now.contains(path); });
    arrived.removeIf([&](const QString& path) { return sockets_.contains(path); });
    // Sorted, so that several changes at once come in a fixed order.
    gone.sort();
    arrived.sort();
    sockets_ = now;
    for (const QString& path : gone)
        poster_->post(DeviceChangeEvent::kRemoveComplete, path);
    for (const QString& path : arrived)
        poster_->post(DeviceChangeEvent::kArrival, path);
}
