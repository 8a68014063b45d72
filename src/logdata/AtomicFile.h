#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Writes a file so that it is replaced only once it has been written in full: a write that
// fails (a full disk, a folder in the way, no right to write) leaves no half file and an
// existing file as it was. The log files, the archives and the CSV export are saved this way.
class AtomicFile {
public:
    // contents writes every byte into the device it is given and says whether all went out.
    // Returns the system's reason of a failure, or an empty text when the file was written.
    static QString write(const QString& fullPath, const std::function<bool(QIODevice&)>& contents);
};
