#pragma once

#include <QString>

// Whether an output would be written over the file a log was read from. Two paths name the same
// file when they lead to the same device and inode: through another spelling ("./", ".."), a
// symbolic link (followed as a save follows it) or a hard link. Every writer asks this before
// it writes: the log's own file is its only copy.
class SameFileCheck {
public:
    // False when either path names no file (an output not made yet) or input is empty.
    static bool isSameFile(const QString& output, const QString& input);
    // The reason an output that is the input is refused, in the language given.
    static QString refusal(int lang);
};
