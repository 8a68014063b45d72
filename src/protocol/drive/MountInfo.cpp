/*
 * Turns the kernel's mount table into Mount records. readSelf reads the text and hands it to
 * parse, which keeps the lines that parseLine accepts. A line is split at its spaces before
 * decodeField undoes the escapes, so an escaped space in a path cannot shift the fields.
 */
#include "protocol/drive/MountInfo.h"

#include <QFile>

namespace {

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

bool parseDevice(const QByteArray& field, unsigned* major, unsigned* minor) {
    const QList<QByteArray> parts = field.split(':');
    if (parts.size() != 2)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    *major = parts[0].toUInt(&majorOk);
    *minor = parts[1].toUInt(&minorOk);
    return majorOk && minorOk;
}

} // namespace

QString MountInfo::decodeField(const QByteArray& field) {
    QByteArray decoded;
    decoded.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands. \040 gives 0 *
        // 64 + 4 * 8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            decoded.append(char(value & 0xFF));
            i += 3;
        } else {
            decoded.append(field[i]);
        }
    }
    // Converted only once all bytes are collected, since one UTF-8 character can span several
    // bytes.
    return QString::fromUtf8(decoded);
}

bool MountInfo::parseLine(const QByteArray& line, Mount* mount) {
    // id parent major:minor root mount-point options [optional fields...] - type source super
    const QList<QByteArray> fields = line.split(' ');
    // Ten is six fixed fields, the "-" and three after it, with no optional field.
    if (fields.size() < 10 || !parseDevice(fields[2], &mount->major, &mount->minor))
        return false;
    // Optional fields vary in number from index 6 on, so type and source are found from the "-".
    qsizetype separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    if (separator + 2 >= fields.size())
        return false;
    mount->mountPoint = decodeField(fields[4]);
    mount->fsType = decodeField(fields[separator + 1]);
    mount->source = decodeField(fields[separator + 2]);
    return !mount->mountPoint.isEmpty();
}

std::vector<MountInfo::Mount> MountInfo::parse(const QByteArray& text) {
    std::vector<Mount> mounts;
    for (const QByteArray& line : text.split('\n')) {
        Mount mount;
        if (parseLine(line, &mount))
            mounts.push_back(mount);
    }
    return mounts;
}

std::vector<MountInfo::Mount> MountInfo::readSelf() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    // A proc file has no size: read until its end.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}
