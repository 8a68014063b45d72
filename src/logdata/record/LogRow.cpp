/*
 * Empties a row's texts so the object can be refilled.
 */
#include "logdata/record/LogRow.h"

void LogRow::reset() {
    for (QString& text : texts_)
        text.clear();
}
