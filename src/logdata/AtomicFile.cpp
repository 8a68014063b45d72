#include "AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

QString AtomicFile::write(const QString& fullPath,
                          const std::function<bool(QIODevice&)>& contents) {
    // The system's own reason: the file's own text for a folder would be another.
    if (QFileInfo(fullPath).isDir())
        return QString::fromLocal8Bit(std::generic_category().message(EISDIR).c_str());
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
