#pragma once

#include <QChar>

// The characters that a file name built from outside text (a model name or a serial number from
// a logger or a log file) must not keep: path separators, control characters, invisible format
// characters (which can make a name read other than it is) and halves of surrogate pairs.
class SafeFileName {
public:
    static bool isUnsafe(QChar c);
};
