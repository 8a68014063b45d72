#include "LogData.h"

void LogData::reset() {
    for (QString& text : texts_)
        text.clear();
}
