#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The lines of /proc/self/mountinfo that the drive scan needs: where each file system is
// mounted, its device number, type and source.
class MountInfo {
public:
    struct Mount {
        unsigned major = 0;
        unsigned minor = 0;
        QString mountPoint;
        QString fsType;
        QString source;
    };

    // Lines that are not of the form the kernel writes are left out.
    static std::vector<Mount> parse(const QByteArray& text);
    static std::vector<Mount> readSelf();
    // The kernel writes space, tab, newline and backslash in paths as \ and three octal digits.
    static QString decodeField(const QByteArray& field);

private:
    static bool parseLine(const QByteArray& line, Mount* mount);
};
