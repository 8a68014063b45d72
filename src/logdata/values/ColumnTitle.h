#pragma once

#include <QString>
#include <QStringView>

// Splits a CSV column title into channel name and unit ("T.(C)" gives "T." and "C",
// "L.(klx)" gives "L." and "klx"). False when the title is no measurement channel ("Date",
// "Time", "Note", the empty title).
bool splitColumnTitle(QStringView title, QString* name, QString* unit);
