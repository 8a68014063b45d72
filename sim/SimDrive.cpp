#include "SimDrive.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

SimDrive::SimDrive(const QString& directory, const QString& name)
    : folder_(QDir(directory).filePath(name + u".drive"_s)),
      volume_(QDir(directory).filePath(name + u".volume"_s)) {}

QByteArray SimDrive::volumeLine() {
    return QByteArray(kVolumeLabel) + ' ' + QByteArray::number(kVolumeSerial, 16).toUpper() + '\n';
}

bool SimDrive::prepare(QString* error) {
    if (!QDir().mkpath(folder_)) {
        *error = u"cannot create the drive folder "_s + folder_;
        return false;
    }
    clear();
    QSaveFile volume(volume_);
    if (!volume.open(QIODevice::WriteOnly) || volume.write(volumeLine()) < 0 || !volume.commit()) {
        *error = u"cannot write the volume file "_s + volume_;
        return false;
    }
    return true;
}

void SimDrive::eject() {
    open_.close();
    QFile::remove(volume_);
}

bool SimDrive::append(const QString& fileName, const QByteArray& bytes) {
    const QString path = QDir(folder_).filePath(fileName);
    if (!open_.isOpen() || open_.fileName() != path) {
        open_.close();
        open_.setFileName(path);
        if (!open_.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    const bool written = open_.write(bytes) == bytes.size();
    return open_.flush() && written;
}

void SimDrive::clear() {
    open_.close();
    QDir folder(folder_);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System |
                                                 QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QString path = folder.filePath(entry);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

QStringList SimDrive::fileNames() const {
    return QDir(folder_).entryList(QDir::Files, QDir::Name);
}
