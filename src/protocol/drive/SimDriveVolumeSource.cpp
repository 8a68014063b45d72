/*
 * Presents folders in the simulator directory as volumes. volumes() first checks who owns the
 * directory, then collects names, either the one given or one for each .volume file, and volumeOf
 * turns each into a volume if its folder exists and its line parses. Nothing is cached, so each
 * call sees the drives as they are then.
 */
#include "protocol/drive/SimDriveVolumeSource.h"

#include "link/backends/simsocket/SimSocketPlatform.h"
#include "logdata/files/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Upper bound in bytes on what is read from a .volume file, whatever its size.
constexpr qint64 kMaxVolumeLine = 256;

} // namespace

SimDriveVolumeSource::SimDriveVolumeSource()
    : SimDriveVolumeSource(SimSocketPlatform::defaultDirectory()) {}

SimDriveVolumeSource::SimDriveVolumeSource(const QString& directory, const QString& name)
    : directory_(directory), name_(name) {}

std::optional<VolumeSource::Volume> SimDriveVolumeSource::parseVolumeLine(const QByteArray& line) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    // Two spaces in a row yield an empty third word and are refused. At most eight hex digits keep
    // the serial number within 32 bits.
    if (words.size() != 2 || words[0].isEmpty() || words[1].isEmpty() || words[1].size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint serial = words[1].toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    Volume volume;
    volume.label = QString::fromLatin1(words[0]);
    volume.serialNumber = serial;
    return volume;
}

std::optional<VolumeSource::Volume> SimDriveVolumeSource::volumeOf(const QString& name) const {
    const QDir directory(directory_);
    const QString folder = directory.filePath(name + u".drive"_s);
    // A .volume file without its folder is no drive.
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    QFile file(directory.filePath(name + u".volume"_s));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<Volume> volume = parseVolumeLine(file.read(kMaxVolumeLine));
    if (volume)
        volume->rootFolder = folder + u'/';
    return volume;
}

std::vector<VolumeSource::Volume> SimDriveVolumeSource::volumes() {
    std::vector<Volume> found;
    // A directory in /tmp could have been made by anyone: only this user's drives count.
    if (OwnFolder::of(directory_, OwnFolder::Links::Followed) != OwnFolder::State::Own)
        return found;
    QStringList names;
    if (!name_.isEmpty()) {
        // Not checked here: volumeOf gives none if this drive is absent, and the list stays empty.
        names.append(name_);
    } else {
        // "a.volume" gives the name "a", from which volumeOf builds both paths again.
        for (const QString& file : QDir(directory_).entryList({u"*.volume"_s}, QDir::Files))
            names.append(file.chopped(int(qstrlen(".volume"))));
    }
    for (const QString& name : names) {
        if (std::optional<Volume> volume = volumeOf(name))
            found.push_back(*volume);
    }
    return found;
}
