#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The ways a file changes while a program reads it: a logger appending rows or rewriting its
// CSV file in place, a copy that is still under way, another file put in its place.
namespace FileChanges {

enum class Change {
    None,
    Appended,         // more rows at the end
    CutShort,         // truncated below what has been read
    RewrittenInPlace, // the same length, other bytes, a later modification time
    Replaced,         // another file renamed over the path
    Removed,          // the path names no file any more
};

struct Case {
    const char* name;
    Change change;
};

inline const std::vector<Case>& all() {
    static const std::vector<Case> kCases{
        {"unchanged", Change::None},     {"appended", Change::Appended},
        {"cut short", Change::CutShort}, {"rewritten in place", Change::RewrittenInPlace},
        {"replaced", Change::Replaced},  {"removed", Change::Removed},
    };
    return kCases;
}

// Applies the change to the file at path; false when the test could not make it.
inline bool apply(Change change, const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    switch (change) {
    case Change::None:
        return true;
    case Change::Appended: {
        QFile file(path);
        return file.open(QIODevice::Append) && file.write("2023-01-02,00:00:00,1,2\r\n") > 0;
    }
    case Change::CutShort:
        return ::truncate(name.c_str(), 10) == 0;
    case Change::RewrittenInPlace: {
        struct stat before {};
        if (::stat(name.c_str(), &before) != 0)
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || file.write("X") != 1)
            return false;
        file.close();
        // A time a second on, in case the clock has not moved since the file was written.
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        times[1].tv_sec += 1;
        return ::utimensat(AT_FDCWD, name.c_str(), times, 0) == 0;
    }
    case Change::Replaced: {
        const QString other = path + QStringLiteral(".new");
        QFile file(other);
        if (!file.open(QIODevice::WriteOnly) || file.write("Date,Time,T.(C)\r\n") <= 0)
            return false;
        file.close();
        return ::rename(QFile::encodeName(other).constData(), name.c_str()) == 0;
    }
    case Change::Removed:
        return ::unlink(name.c_str()) == 0;
    }
    return false;
}

} // namespace FileChanges
