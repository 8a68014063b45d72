#include "link/backends/simsocket/SimSocketPlatform.h"

#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/simsocket/SimSocketConnection.h"
#include "link/backends/simsocket/SimSocketDirectoryWatcher.h"
#include "link/backends/simsocket/SimSocketHandle.h"
#include "logdata/files/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool ownedDirectory(const QString& directory) {
    return OwnFolder::of(directory, OwnFolder::Links::Followed) == OwnFolder::State::Own;
}

bool isSocket(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void makeDirectory(const QString& directory) {
    if (QFileInfo::exists(directory))
        return;
    QDir().mkpath(directory);
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

SimSocketPlatform::SimSocketPlatform() : SimSocketPlatform(defaultDirectory()) {}

SimSocketPlatform::SimSocketPlatform(const QString& directory, SimSocketRetryDelays retryDelays)
    : directory_(directory), poster_(std::make_shared<DeviceNoticePoster>()),
      connectionPoster_(std::make_shared<DeviceNoticePoster>()), retryDelays_(retryDelays) {}

SimSocketPlatform::~SimSocketPlatform() {
    poster_->setReceiver(nullptr);
}

QString SimSocketPlatform::defaultDirectory() {
    const QString own = qEnvironmentVariable("TAVRIX_SIM_DIR");
    if (!own.isEmpty())
        return own;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + u"/tavrix-sim"_s;
    return u"/tmp/tavrix-sim-"_s + QString::number(::getuid());
}

QStringList SimSocketPlatform::socketPaths(const QString& directory) {
    QStringList paths;
    if (!ownedDirectory(directory))
        return paths;
    const QDir dir(directory);
    const QStringList names =
        dir.entryList({u"*.sock"_s}, QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (isSocket(path))
            paths.append(path);
    }
    return paths;
}

QStringList SimSocketPlatform::listInterfaces() {
    return socketPaths(directory_);
}

std::shared_ptr<HidHandle> SimSocketPlatform::openForQuery(const QString& path) {
    return openHandle(path);
}

std::shared_ptr<HidHandle> SimSocketPlatform::openForRead(const QString& path) {
    return openHandle(path);
}

std::shared_ptr<HidHandle> SimSocketPlatform::openForWrite(const QString& path) {
    return openHandle(path);
}

HidAccess SimSocketPlatform::accessOf(const QString& path) {
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0)
        return HidAccess::Granted;
    return errno == EACCES || errno == EPERM ? HidAccess::Denied : HidAccess::Granted;
}

void SimSocketPlatform::watchDevices(QObject* receiver) {
    poster_->setReceiver(receiver);
    if (!receiver) {
        watcher_.reset();
        return;
    }
    if (!watcher_) {
        makeDirectory(directory_);
        watcher_ = std::make_unique<SimSocketDirectoryWatcher>(directory_, poster_,
                                                               connectionPoster_, retryDelays_);
    }
}

std::shared_ptr<HidHandle> SimSocketPlatform::openHandle(const QString& path) {
    std::shared_ptr<SimSocketConnection> connection = this->connection(path);
    if (!connection)
        return nullptr;
    return std::make_shared<SimSocketHandle>(connection);
}

std::shared_ptr<SimSocketConnection> SimSocketPlatform::connection(const QString& path) {
    const std::lock_guard lock(connectionsMutex_);
    std::erase_if(connections_, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<SimSocketConnection> live = connections_[path].lock();
    if (live && !live->isGone())
        return live;
    live = SimSocketConnection::open(path, poster_, SimSocketConnection::kHelloWaitMs,
                                     connectionPoster_);
    if (live)
        connections_[path] = live;
    else
        connections_.erase(path);
    connectionPoster_->post(
        live ? DeviceChangeEvent::Change::Arrival : DeviceChangeEvent::Change::Removal, path);
    return live;
}
