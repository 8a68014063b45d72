/*
 * Lists one folder, without descending into it, as the default for sources that need no filtering
 * of their own.
 */
#include "protocol/drive/VolumeSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

std::optional<std::vector<VolumeSource::Entry>> VolumeSource::entries(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    std::vector<Entry> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Anything that is not a regular file, a folder for example, gets size 0.
        found.push_back({entry.fileName(), entry.isFile() ? entry.size() : 0});
    }
    return found;
}
