#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QStringList>

SimSocketDirectoryWatcher::SimSocketDirectoryWatcher(const QString& directory,
                                                     std::shared_ptr<DeviceNoticePoster> poster)
    : directory_(directory), poster_(std::move(poster)),
      sockets_(SimSocketPlatform::socketPaths(directory)) {
    watcher_.addPath(directory_);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString&) { rescan(); });
}

void SimSocketDirectoryWatcher::rescan() {
    const QStringList now = SimSocketPlatform::socketPaths(directory_);
    QStringList gone = sockets_;
    QStringList arrived = now;
    gone.removeIf([&](const QString& path) { return now.contains(path); });
    arrived.removeIf([&](const QString& path) { return sockets_.contains(path); });
    // Sorted, so that several changes at once come in a fixed order.
    gone.sort();
    arrived.sort();
    sockets_ = now;
    for (const QString& path : gone)
        poster_->post(DeviceChangeEvent::Change::Removal, path);
    for (const QString& path : arrived)
        poster_->post(DeviceChangeEvent::Change::Arrival, path);
}
