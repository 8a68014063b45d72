#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/simsocket/SimSocketPlatform.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QFile>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

SimSocketDirectoryWatcher::SimSocketDirectoryWatcher(
    const QString& directory, std::shared_ptr<DeviceNoticePoster> poster,
    std::shared_ptr<DeviceNoticePoster> connectionPoster, SimSocketRetryDelays delays)
    : directory_(directory), poster_(std::move(poster)),
      connectionPoster_(connectionPoster ? std::move(connectionPoster)
                                         : std::make_shared<DeviceNoticePoster>()),
      delays_(delays), sockets_(socketsIn(directory)) {
    watcher_.addPath(directory_);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
                     [this](const QString&) { rescan(); });
    connectionPoster_->setReceiver(this);
}

SimSocketDirectoryWatcher::~SimSocketDirectoryWatcher() {
    connectionPoster_->setReceiver(nullptr);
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
    forgetChangedRetries();
    for (const QString& path : gone)
        poster_->post(DeviceChangeEvent::Change::Removal, path);
    for (const QString& path : arrived)
        poster_->post(DeviceChangeEvent::Change::Arrival, path);
}

bool SimSocketDirectoryWatcher::event(QEvent* event) {
    if (event->type() != DeviceChangeEvent::kType)
        return QObject::event(event);
    const auto& notice = static_cast<const DeviceChangeEvent&>(*event);
    if (notice.change() == DeviceChangeEvent::Change::Arrival)
        retries_.erase(notice.path());
    else
        scheduleRetry(notice.path());
    return true;
}

const SimSocketDirectoryWatcher::Socket*
SimSocketDirectoryWatcher::seenSocket(const QString& path) const {
    const auto found = std::find_if(sockets_.cbegin(), sockets_.cend(),
                                    [&](const Socket& socket) { return socket.path == path; });
    return found == sockets_.cend() ? nullptr : &*found;
}

void SimSocketDirectoryWatcher::scheduleRetry(const QString& path) {
    // A socket that went, or was made anew, is told by the directory itself.
    rescan();
    const Socket* socket = seenSocket(path);
    if (!socket)
        return;
    Retry& retry = retries_.try_emplace(path, Retry{*socket, delays_.firstMs, 0}).first->second;
    if (retry.pendingTimer != 0)
        return;
    retry.pendingTimer = ++lastTimer_;
    QTimer::singleShot(retry.nextDelayMs, Qt::PreciseTimer, this,
                       [this, path, timer = retry.pendingTimer] { this->retry(path, timer); });
    retry.nextDelayMs = std::min(retry.nextDelayMs * 2, delays_.longestMs);
}

void SimSocketDirectoryWatcher::retry(const QString& path, std::uint64_t timer) {
    rescan();
    const auto entry = retries_.find(path);
    // A timer of a retry that was dropped since (the logger answered, or its socket changed)
    // has nothing to try.
    if (entry == retries_.end() || entry->second.pendingTimer != timer)
        return;
    entry->second.pendingTimer = 0;
    poster_->post(DeviceChangeEvent::Change::Arrival, path);
}

void SimSocketDirectoryWatcher::forgetChangedRetries() {
    std::erase_if(retries_, [this](const auto& entry) {
        const Socket* socket = seenSocket(entry.first);
        return !socket || !(*socket == entry.second.socket);
    });
}
