#include "logdata/pages/LogTableText.h"

#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

using namespace Qt::StringLiterals;

namespace {

// Table columns 1 to 6 are the date, the time and the values of channels 0 to 3; column 7 is
// the seventh text of a row, shown as the logger wrote it.
constexpr int kExtraColumn = 7;

} // namespace

int LogTableText::columnCount(const Log& log) {
    return log.columnCount() + 1;
}

QString LogTableText::header(const Log& log, int column, int lang) {
    if (column == 0)
        return text(Text::No, lang);
    const ColumnHeading heading = log.columnHeading(column - 1, lang);
    if (heading.unit.isEmpty())
        return heading.name;
    return heading.name + u"["_s + heading.unit + u"]"_s;
}

QString LogTableText::cell(const Log& log, int row, int column, int lang) {
    if (row < 0 || row >= log.rowCount() || column < 0 || column > kExtraColumn)
        return {};
    if (column == 0)
        return QString::number(row + 1);
    const QString value = log.rows().text(row, column - 1);
    if (column == kExtraColumn)
        return value;
    const int label = findInfoLabel(value);
    return label < 0 ? value : text(infoLabel(label), lang);
}
