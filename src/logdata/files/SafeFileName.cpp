/*
 * Judges single UTF-16 units, so characters beyond U+FFFF count as unsafe too.
 */
#include "logdata/files/SafeFileName.h"

bool SafeFileName::isUnsafe(QChar c) {
    return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ||
           c.category() == QChar::Other_Format || c.isSurrogate();
}
