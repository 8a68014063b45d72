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

    // The same for a writer that opens the file by its name itself (a printer): contents writes
    // the whole file at the temporary path it is given, beside the file and readable by the user
    // alone, and says whether all of it went out. Only then, its bytes on the disk, does the
    // file take the place of the one at fullPath (a symbolic link's target, as write() follows
    // it), with that file's permissions or those of a new file. False when nothing was put in
    // place: reason then holds the system's reason, or nothing when contents failed. A file left
    // by a writer that was killed keeps its temporary name: the file's, a random part, ".tmp".
    static bool writeByName(const QString& fullPath,
                            const std::function<bool(const QString& temporaryPath)>& contents,
                            QString& reason);
};
