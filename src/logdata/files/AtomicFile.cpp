#include "logdata/files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Lets a symbolic link lead as far as QSaveFile follows one.
constexpr int kMaxLinkDepth = 128;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kNewFileMode = 0666;
constexpr char kTemporarySuffix[] = ".tmp";

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error).c_str());
}

// The file a save replaces: the target of a symbolic link, also of one that leads nowhere yet.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// What the user's file mode creation mask leaves of a new file's read and write rights; the
// mask is read, not set, since setting it would change it for the program's other threads.
// Without it the file stays readable by the user alone.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return S_IRUSR | S_IWUSR;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok)
            return kNewFileMode & ~mode_t(mask);
    }
    return S_IRUSR | S_IWUSR;
}

// The permissions the file takes when it is put in place: those of the file it replaces.
mode_t finalMode(const QByteArray& target) {
    struct stat info {};
    if (::stat(target.constData(), &info) == 0)
        return info.st_mode & kPermissionBits;
    return newFileMode();
}

// On the disk and with its final permissions, the file is renamed over the target; the
// descriptor is closed. The system's error number, or 0.
int putInPlace(int fd, const QByteArray& temporary, const QByteArray& target) {
    int error = 0;
    if (::fsync(fd) != 0 || ::fchmod(fd, finalMode(target)) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    return error;
}

} // namespace

QString AtomicFile::write(const QString& fullPath,
                          const std::function<bool(QIODevice&)>& contents) {
    // The system's own reason: the file's own text for a folder would be another.
    if (QFileInfo(fullPath).isDir())
        return systemReason(EISDIR);
    QSaveFile file(fullPath);
    // Unbuffered: a buffered QSaveFile commits a file cut short by a full disk as a success,
    // while a direct write reports how much of the bytes went out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!contents(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

bool AtomicFile::writeByName(const QString& fullPath,
                             const std::function<bool(const QString& temporaryPath)>& contents,
                             QString& reason) {
    reason.clear();
    const QString targetPath = finalTarget(fullPath);
    if (QFileInfo(targetPath).isDir()) {
        reason = systemReason(EISDIR);
        return false;
    }
    const QByteArray target = QFile::encodeName(targetPath);
    // mkostemps makes the file with O_EXCL and rights for the user alone.
    QByteArray temporary = target + ".XXXXXX" + kTemporarySuffix;
    const int fd = ::mkostemps(temporary.data(), int(sizeof kTemporarySuffix - 1), O_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    if (!contents(QFile::decodeName(temporary))) {
        ::close(fd);
        ::unlink(temporary.constData());
        return false;
    }
    const int error = putInPlace(fd, temporary, target);
    if (error == 0)
        return true;
    ::unlink(temporary.constData());
    reason = systemReason(error);
    return false;
}
