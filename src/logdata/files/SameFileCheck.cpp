/*
 * Compares device and inode together, since an inode number is unique only within one device. An
 * empty path, or one that stat() fails on, matches nothing, not even itself. refusal() only
 * supplies the text and checks nothing.
 */
#include "logdata/files/SameFileCheck.h"

#include "logdata/values/TextTables.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// A reason, as the system's follow the message of a file not written.
constexpr TextPair kIsTheInput = {u"it is the file the log was read from: choose another file name",
                                  u"它是读取该记录的文件：请换一个文件名"};

bool statOf(const QString& path, struct stat& info) {
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool SameFileCheck::isSameFile(const QString& output, const QString& input) {
    struct stat out {};
    struct stat in {};
    return statOf(output, out) && statOf(input, in) && out.st_dev == in.st_dev &&
           out.st_ino == in.st_ino;
}

QString SameFileCheck::refusal(int lang) {
    return kIsTheInput.get(lang);
}
