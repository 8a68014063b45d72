#include "settings/DeviceLogBackup.h"

#include "logdata/archive/ArchiveWriter.h"
#include "logdata/files/AtomicFile.h"
#include "logdata/files/OwnFolder.h"
#include "logdata/files/RegularFile.h"
#include "logdata/files/SafeFileName.h"
#include "logdata/record/Log.h"
#include "logdata/values/IsoTimeText.h"
#include "protocol/drive/DriveScan.h"
#include "protocol/drive/VolumeSource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace {

constexpr TextPair kDone{u"The logs were backed up to %1.", u"记录已备份到 %1。"};
constexpr TextPair kNothingDeleted{u"The logs could not be backed up, so nothing was deleted: %1",
                                   u"无法备份记录，因此没有删除任何数据：%1"};
constexpr TextPair kNoDrive{u"the logger's drive was not found.", u"未找到记录仪的 U 盘。"};
constexpr TextPair kSeveralDrives{
    u"more than one logger's drive is mounted (%1): which of them is this logger's cannot be "
    u"told. Unplug the other loggers and try again.",
    u"挂载了多个记录仪 U 盘（%1）：无法确定哪一个属于此记录仪。请拔下其他记录仪后重试。"};
constexpr TextPair kDriveUnreadable{u"the logger's drive %1 could not be read.",
                                    u"无法读取记录仪的 U 盘 %1。"};
constexpr TextPair kFolderUnreadable{u"the folder %1 on the logger's drive could not be read.",
                                     u"无法读取记录仪 U 盘上的文件夹 %1。"};
constexpr TextPair kNeitherFileNorFolder{
    u"%1 on the logger's drive is neither a file nor a folder, so it cannot be copied.",
    u"记录仪 U 盘上的 %1 既不是文件也不是文件夹，无法复制。"};
constexpr TextPair kCannotCreateFolder{u"the folder %1 could not be created.",
                                       u"无法创建文件夹 %1。"};
constexpr TextPair kFolderIsLink{u"%1 is a symbolic link, not a folder of this user's own.",
                                 u"%1 是符号链接，不是本用户自己的文件夹。"};
constexpr TextPair kFolderOfOther{u"the folder %1 belongs to another user.",
                                  u"文件夹 %1 属于其他用户。"};
constexpr TextPair kNotAFolder{u"%1 is not a folder.", u"%1 不是文件夹。"};
constexpr TextPair kFolderNotPrivate{
    u"the folder %1 could not be closed to other users (mode 0700).",
    u"无法禁止其他用户访问文件夹 %1（权限 0700）。"};
constexpr TextPair kCannotRead{u"%1 could not be read: %2", u"无法读取 %1：%2"};
constexpr TextPair kCannotCopy{u"%1 could not be copied to %2: %3", u"无法将 %1 复制到 %2：%3"};
constexpr TextPair kCannotSave{u"%1 could not be saved as %2: %3", u"无法将 %1 保存为 %2：%3"};
constexpr TextPair kCopyNotPrivate{u"the copy %1 could not be closed to other users (mode 0600).",
                                   u"无法禁止其他用户访问副本 %1（权限 0600）。"};
constexpr TextPair kCannotReadBack{u"the copy %1 could not be read back: %2",
                                   u"无法读回副本 %1：%2"};
constexpr TextPair kCopyCutShort{u"the copy %1 holds %2 bytes, not the %3 bytes of %4.",
                                 u"副本 %1 有 %2 字节，而 %4 有 %3 字节。"};
constexpr TextPair kCopyDiffers{u"the copy %1 does not hold the same bytes as %2.",
                                u"副本 %1 与 %2 的内容不一致。"};
constexpr TextPair kTheLiveLog{u"the live log", u"实时记录"};
constexpr TextPair kTheManifest{u"the backup's list of files", u"备份文件清单"};

constexpr qint64 kChunkBytes = qint64(64) * 1024;
// Backups of the same logger within one second get a number after the time.
constexpr int kMaxFoldersPerSecond = 100;
constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error).c_str());
}

QString joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

QString DeviceLogBackup::defaultDataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DeviceLogBackup::safeFileName(const QString& text) {
    QString name;
    for (const QChar c : text)
        name += SafeFileName::isUnsafe(c) ? QChar(u'_') : c;
    name = name.trimmed();
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("_."));
    // Not hidden, and never "." itself.
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name.isEmpty() ? QStringLiteral("logger") : name;
}

QString DeviceLogBackup::liveLogFileName(const QString& title) {
    return safeFileName(QStringLiteral("live-") + title);
}

QString DeviceLogBackup::distinctName(const QString& name, const QSet<QString>& taken) {
    if (!taken.contains(name.toCaseFolded()))
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (qsizetype n = 2;; ++n) {
        const QString candidate = stem + u'-' + QString::number(n) + extension;
        if (!taken.contains(candidate.toCaseFolded()))
            return candidate;
    }
}

DeviceLogBackup::DeviceLogBackup(QString dataHome)
    : dataHome_(std::move(dataHome)), writer_(&AtomicFile::write) {}

bool DeviceLogBackup::run(VolumeSource& volumes, const QString& serialNumber, const Log* liveLog,
                          const QDateTime& at) {
    copied_ = 0;
    failure_ = nullptr;
    folder_.clear();
    manifest_ = QJsonArray();
    QString root;
    // The manifest's name is taken before any of the drive's, which may be the same.
    QSet<QString> topNames{QString::fromLatin1(kManifestName).toCaseFolded()};
    const bool done = findDrive(volumes, &root) && makeFolders(serialNumber, at) &&
                      copyFolder(volumes, root, QString(), QString(), topNames) &&
                      (!liveLog || liveLog->rawSize() == 0 || saveLiveLog(*liveLog, topNames)) &&
                      writeManifest(serialNumber, at);
    if (!done && !folder_.isEmpty()) {
        QDir(folder_).removeRecursively();
        folder_.clear();
    }
    return done;
}

// Two loggers plugged in show two drives of the same label and serial number: the other one's
// files must not stand in for this one's.
bool DeviceLogBackup::findDrive(VolumeSource& volumes, QString* root) {
    QStringList roots;
    for (const VolumeSource::Volume& volume : volumes.volumes()) {
        if (DriveScan::isLoggerVolume(volume))
            roots.append(volume.rootFolder);
    }
    if (roots.isEmpty())
        return fail([](int lang) { return kNoDrive.get(lang); });
    if (roots.size() > 1) {
        const QString all = roots.join(QStringLiteral(", "));
        return fail([all](int lang) { return kSeveralDrives.get(lang).arg(all); });
    }
    *root = roots.front();
    return true;
}

bool DeviceLogBackup::makeFolders(const QString& serialNumber, const QDateTime& at) {
    if (!QDir().mkpath(dataHome_)) {
        const QString home = dataHome_;
        return fail([home](int lang) { return kCannotCreateFolder.get(lang).arg(home); });
    }
    const QString tavrix = QDir(dataHome_).filePath(QStringLiteral("tavrix"));
    const QString base = tavrix + QStringLiteral("/backup");
    return makeOwnFolder(tavrix) && makeOwnFolder(base) &&
           makeNewFolder(QDir(base).filePath(safeFileName(serialNumber) + u'-' +
                                             at.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

bool DeviceLogBackup::makeOwnFolder(const QString& path) {
    const TextPair* problem = nullptr;
    switch (OwnFolder::makePrivate(path, OwnFolder::Links::Refused)) {
    case OwnFolder::State::Own:
        return true;
    case OwnFolder::State::SymbolicLink:
        problem = &kFolderIsLink;
        break;
    case OwnFolder::State::OtherOwner:
        problem = &kFolderOfOther;
        break;
    case OwnFolder::State::NotAFolder:
        problem = &kNotAFolder;
        break;
    case OwnFolder::State::CannotMakePrivate:
        problem = &kFolderNotPrivate;
        break;
    case OwnFolder::State::Missing:
    case OwnFolder::State::CannotCreate:
        problem = &kCannotCreateFolder;
        break;
    }
    return fail([problem, path](int lang) { return problem->get(lang).arg(path); });
}

bool DeviceLogBackup::makeNewFolder(const QString& stem) {
    for (int n = 1; n <= kMaxFoldersPerSecond; ++n) {
        const QString candidate = n == 1 ? stem : stem + u'-' + QString::number(n);
        struct stat info {};
        if (::lstat(QFile::encodeName(candidate).constData(), &info) == 0)
            continue;
        // Another program may make the same folder in between: then the next name is taken.
        if (!QDir().mkdir(candidate, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            if (::lstat(QFile::encodeName(candidate).constData(), &info) == 0)
                continue;
            break;
        }
        folder_ = candidate;
        return makeOwnFolder(candidate);
    }
    return fail([stem](int lang) { return kCannotCreateFolder.get(lang).arg(stem); });
}

// Each name is made safe and, where that makes it the same as one taken before (in any case,
// as the drive's own file system and many others compare names), given a number.
bool DeviceLogBackup::copyFolder(VolumeSource& volumes, const QString& from, const QString& onDrive,
                                 const QString& inBackup, QSet<QString>& taken) {
    const std::optional<std::vector<VolumeSource::Entry>> entries = volumes.entries(from);
    if (!entries) {
        const TextPair* problem = onDrive.isEmpty() ? &kDriveUnreadable : &kFolderUnreadable;
        return fail([problem, from](int lang) { return problem->get(lang).arg(from); });
    }
    for (const VolumeSource::Entry& entry : *entries) {
        const QString name = distinctName(safeFileName(entry.name), taken);
        taken.insert(name.toCaseFolded());
        if (!copyEntry(volumes, from + entry.name, joined(onDrive, entry.name),
                       joined(inBackup, name)))
            return false;
    }
    return true;
}

// The delete takes everything of the drive away, so everything is copied; what is neither a
// file nor a folder (a link, a device) has no bytes of its own to keep and stops the backup.
bool DeviceLogBackup::copyEntry(VolumeSource& volumes, const QString& from, const QString& onDrive,
                                const QString& inBackup) {
    struct stat info {};
    if (::lstat(QFile::encodeName(from).constData(), &info) != 0) {
        const QString reason = systemReason(errno);
        return fail([from, reason](int lang) { return kCannotRead.get(lang).arg(from, reason); });
    }
    if (S_ISREG(info.st_mode))
        return copyFile(from, onDrive, inBackup);
    if (!S_ISDIR(info.st_mode))
        return fail([from](int lang) { return kNeitherFileNorFolder.get(lang).arg(from); });
    if (!makeOwnFolder(pathInBackup(inBackup)))
        return false;
    addToManifest(QStringLiteral("folder"), onDrive, inBackup, nullptr);
    QSet<QString> names;
    return copyFolder(volumes, from + u'/', onDrive, inBackup, names);
}

bool DeviceLogBackup::copyFile(const QString& from, const QString& onDrive,
                               const QString& inBackup) {
    RegularFile in;
    bool readFailed = !in.open(from);
    Digest digest;
    QCryptographicHash sum(QCryptographicHash::Sha256);
    const QString to = pathInBackup(inBackup);
    const QString reason = readFailed ? QString() : writer_(to, [&](QIODevice& out) {
        QByteArray chunk;
        for (;;) {
            chunk.clear();
            if (!in.read(chunk, kChunkBytes)) {
                readFailed = true;
                return false;
            }
            if (chunk.isEmpty())
                return true;
            if (!ArchiveWriter::writeAll(out, chunk.constData(), chunk.size()))
                return false;
            sum.addData(chunk);
            digest.size += chunk.size();
        }
    });
    // Bytes read while the file changed are part old and part new.
    if (readFailed || (reason.isEmpty() && !in.checkUnchanged())) {
        const RegularFile::Failure failure = in.failure();
        return fail([from, failure](int lang) {
            return kCannotRead.get(lang).arg(from, failure.text(lang));
        });
    }
    if (!reason.isEmpty())
        return fail(
            [from, to, reason](int lang) { return kCannotCopy.get(lang).arg(from, to, reason); });
    digest.sha256 = sum.result();
    if (!checkCopy(to, digest, [from](int) { return from; }))
        return false;
    ++copied_;
    addToManifest(QStringLiteral("file"), onDrive, inBackup, &digest);
    return true;
}

bool DeviceLogBackup::saveLiveLog(const Log& log, QSet<QString>& taken) {
    const QString name = distinctName(liveLogFileName(log.title()), taken);
    taken.insert(name.toCaseFolded());
    Digest digest;
    if (!saveBytes(
            QByteArray::fromRawData(log.rawData(), log.rawSize()), name,
            [](int lang) { return kTheLiveLog.get(lang); }, &digest))
        return false;
    ++copied_;
    addToManifest(QStringLiteral("liveLog"), log.title(), name, &digest);
    return true;
}

bool DeviceLogBackup::writeManifest(const QString& serialNumber, const QDateTime& at) {
    QJsonObject manifest;
    manifest.insert(QStringLiteral("format"), QStringLiteral("tavrix backup"));
    manifest.insert(QStringLiteral("version"), 1);
    manifest.insert(QStringLiteral("serialNumber"), serialNumber);
    manifest.insert(QStringLiteral("madeAt"), IsoTimeText::of(at.toSecsSinceEpoch()));
    manifest.insert(QStringLiteral("entries"), manifest_);
    Digest digest;
    return saveBytes(
        QJsonDocument(manifest).toJson(QJsonDocument::Indented), QString::fromLatin1(kManifestName),
        [](int lang) { return kTheManifest.get(lang); }, &digest);
}

bool DeviceLogBackup::saveBytes(const QByteArray& bytes, const QString& inBackup,
                                const Reason& source, Digest* digest) {
    const QString to = pathInBackup(inBackup);
    const QString reason = writer_(to, [&bytes](QIODevice& out) {
        return ArchiveWriter::writeAll(out, bytes.constData(), bytes.size());
    });
    if (!reason.isEmpty())
        return fail([source, to, reason](int lang) {
            return kCannotSave.get(lang).arg(source(lang), to, reason);
        });
    digest->size = bytes.size();
    digest->sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return checkCopy(to, *digest, source);
}

// A writer may report success for a file that a full disk or a failing medium cut short, so
// only the bytes read back count.
bool DeviceLogBackup::checkCopy(const QString& path, const Digest& written, const Reason& source) {
    if (!QFile::setPermissions(path, kPrivateFile))
        return fail([path](int lang) { return kCopyNotPrivate.get(lang).arg(path); });
    RegularFile copy;
    QCryptographicHash sum(QCryptographicHash::Sha256);
    qint64 size = 0;
    bool read = copy.open(path);
    for (QByteArray chunk; read; chunk.clear()) {
        read = copy.read(chunk, kChunkBytes);
        if (chunk.isEmpty())
            break;
        sum.addData(chunk);
        size += chunk.size();
    }
    if (!read) {
        const RegularFile::Failure failure = copy.failure();
        return fail([path, failure](int lang) {
            return kCannotReadBack.get(lang).arg(path, failure.text(lang));
        });
    }
    if (size != written.size) {
        const qint64 expected = written.size;
        return fail([path, size, expected, source](int lang) {
            return kCopyCutShort.get(lang).arg(path, QString::number(size),
                                               QString::number(expected), source(lang));
        });
    }
    if (sum.result() != written.sha256)
        return fail(
            [path, source](int lang) { return kCopyDiffers.get(lang).arg(path, source(lang)); });
    return true;
}

void DeviceLogBackup::addToManifest(const QString& kind, const QString& onDrive,
                                    const QString& inBackup, const Digest* digest) {
    QJsonObject entry{{QStringLiteral("kind"), kind},
                      {QStringLiteral("onDrive"), onDrive},
                      {QStringLiteral("inBackup"), inBackup}};
    if (digest) {
        entry.insert(QStringLiteral("size"), double(digest->size));
        entry.insert(QStringLiteral("sha256"), QString::fromLatin1(digest->sha256.toHex()));
    }
    manifest_.append(entry);
}

QString DeviceLogBackup::pathInBackup(const QString& inBackup) const {
    return folder_ + u'/' + inBackup;
}

bool DeviceLogBackup::fail(Reason reason) {
    failure_ = std::move(reason);
    return false;
}

QString DeviceLogBackup::doneText(int lang) const {
    return kDone.get(lang).arg(folder_);
}

QString DeviceLogBackup::failureText(int lang) const {
    return failure_ ? kNothingDeleted.get(lang).arg(failure_(lang)) : QString();
}
