#include "DeviceLogBackup.h"

#include "logdata/KVFile.h"
#include "logdata/SafeFileName.h"
#include "protocol/DriveScan.h"
#include "protocol/VolumeSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr TextPair kDone{u"The logs were backed up to %1.", u"记录已备份到 %1。"};
constexpr TextPair kNothingDeleted{u"The logs could not be backed up, so nothing was deleted: %1",
                                   u"无法备份记录，因此没有删除任何数据：%1"};
constexpr TextPair kNoDrive{u"the logger's drive was not found.", u"未找到记录仪的 U 盘。"};
constexpr TextPair kDriveUnreadable{u"the logger's drive %1 could not be read.",
                                    u"无法读取记录仪的 U 盘 %1。"};
constexpr TextPair kCannotCreateFolder{u"the folder %1 could not be created.",
                                       u"无法创建文件夹 %1。"};
constexpr TextPair kCannotCopy{u"%1 could not be copied to %2.", u"无法将 %1 复制到 %2。"};
constexpr TextPair kCannotSave{u"the live log could not be saved as %1.",
                               u"无法将实时记录保存为 %1。"};

constexpr qint64 kChunkBytes = qint64(64) * 1024;
// Backups of the same logger within one second get a number after the time.
constexpr int kMaxFoldersPerSecond = 100;

} // namespace

QString DeviceLogBackup::defaultBaseFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tavrix/backup");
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

DeviceLogBackup::DeviceLogBackup(QString baseFolder) : base_(std::move(baseFolder)) {}

bool DeviceLogBackup::run(VolumeSource& volumes, const QString& serialNumber, const KVFile* liveLog,
                          const QDateTime& at) {
    copied_ = 0;
    failure_ = Failure::None;
    folder_.clear();
    const bool done = makeFolder(serialNumber, at) && copyDriveFiles(volumes) &&
                      (!liveLog || liveLog->rawSize() == 0 || saveLiveLog(*liveLog));
    if (!done && !folder_.isEmpty())
        QDir(folder_).removeRecursively();
    return done;
}

bool DeviceLogBackup::makeFolder(const QString& serialNumber, const QDateTime& at) {
    const QString stem = QDir(base_).filePath(safeFileName(serialNumber) + u'-' +
                                              at.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!QDir().mkpath(base_))
        return fail(Failure::CannotCreateFolder, base_);
    for (int n = 1; n <= kMaxFoldersPerSecond; ++n) {
        const QString candidate = n == 1 ? stem : stem + u'-' + QString::number(n);
        if (QFileInfo::exists(candidate))
            continue;
        // Another program may make the same folder in between: then the next name is taken.
        if (!QDir().mkdir(candidate)) {
            if (QFileInfo::exists(candidate))
                continue;
            return fail(Failure::CannotCreateFolder, candidate);
        }
        folder_ = candidate;
        return true;
    }
    return fail(Failure::CannotCreateFolder, stem);
}

bool DeviceLogBackup::copyDriveFiles(VolumeSource& volumes) {
    const std::optional<QString> root = DriveScan::findLoggerRoot(volumes);
    if (!root)
        return fail(Failure::NoDrive, QString());
    const auto entries = volumes.entries(*root);
    if (!entries)
        return fail(Failure::DriveUnreadable, *root);
    for (const VolumeSource::Entry& entry : *entries) {
        const QString source = *root + entry.name;
        // Folders on the drive hold no logs of the logger's.
        if (!QFileInfo(source).isFile())
            continue;
        if (!copyFile(source, QDir(folder_).filePath(safeFileName(entry.name))))
            return false;
    }
    return true;
}

bool DeviceLogBackup::copyFile(const QString& from, const QString& to) {
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return fail(Failure::CannotCopy, from, to);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunkBytes);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(Failure::CannotCopy, from, to);
        }
    }
    if (in.error() != QFileDevice::NoError || !out.commit())
        return fail(Failure::CannotCopy, from, to);
    ++copied_;
    return true;
}

bool DeviceLogBackup::saveLiveLog(const KVFile& log) {
    const QString to = QDir(folder_).filePath(liveLogFileName(log.title()));
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(log.rawData(), log.rawSize()) != log.rawSize() || !out.commit())
        return fail(Failure::CannotSave, to);
    ++copied_;
    return true;
}

bool DeviceLogBackup::fail(Failure failure, const QString& path, const QString& target) {
    failure_ = failure;
    failedPath_ = path;
    failedTarget_ = target;
    return false;
}

QString DeviceLogBackup::doneText(int lang) const {
    return kDone.get(lang).arg(folder_);
}

QString DeviceLogBackup::failureText(int lang) const {
    QString reason;
    switch (failure_) {
    case Failure::None:
        return {};
    case Failure::NoDrive:
        reason = kNoDrive.get(lang);
        break;
    case Failure::DriveUnreadable:
        reason = kDriveUnreadable.get(lang).arg(failedPath_);
        break;
    case Failure::CannotCreateFolder:
        reason = kCannotCreateFolder.get(lang).arg(failedPath_);
        break;
    case Failure::CannotCopy:
        reason = kCannotCopy.get(lang).arg(failedPath_, failedTarget_);
        break;
    case Failure::CannotSave:
        reason = kCannotSave.get(lang).arg(failedPath_);
        break;
    }
    return kNothingDeleted.get(lang).arg(reason);
}
