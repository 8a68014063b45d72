/*
 * Fits the log's shown columns and rows into groups side by side on a page, then paints one page
 * of them. Measuring writes its results into a PrintedLayout, and drawing reads the same layout
 * back, so a layout must be measured before it is drawn from. Column 0 of a group holds the row
 * number, which is why entry i of logColumns always goes with entry i + 1 of the widths. Row
 * indices count from 0 and are printed one higher.
 */
#include "reports/print/PrintedTable.h"

#include "logdata/pages/LogTableText.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "reports/print/CellTextPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kHeaderFill(210, 222, 249);
const QColor kNumberFill(230, 232, 255);
const QColor kAlarmFill(255, 220, 220);
const QColor kMissingFill(220, 220, 220);

// Rounded up, so that a column of whole units is never narrower than its text.
int textWidth(const QFontMetricsF& metrics, const QString& text) {
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

// Log columns 0 and 1 are date and time, so channel n is column n + 2; whatever follows the
// channels is no channel and has no sample to ask for.
bool isChannelColumn(const Log& log, int column) {
    return column >= 2 && column < log.channelCount() + 2;
}

} // namespace

QString PrintedTable::sampleText(const Log& log, int column) {
    if (column == 0)
        return QStringLiteral("2008-99-99");
    if (column == 1)
        return QStringLiteral("24:60:60");
    if (isChannelColumn(log, column))
        return QStringLiteral("999.9");
    return QStringLiteral("Alarm");
}

QString PrintedTable::title(int logColumn) const {
    return LogTableText::header(log_, logColumn + 1, lang_);
}

// The columns come first because the group width and row height they yield decide everything
// below.
void PrintedTable::measure(PrintedLayout& layout, int tableHeight) const {
    measureColumns(layout);
    const int pageWidth = layout.page.width();
    // A group wider than the page still gets a page of its own (cut at the edge).
    layout.groupsPerPage = std::max(1, pageWidth / std::max(1, layout.groupWidth));
    // The groups share the page width evenly: a width of 1000 with groups of 420 gives two groups
    // at a pitch of 500.
    layout.groupPitch = pageWidth / layout.groupsPerPage;
    // One row pitch goes to the header row; at least one row remains, which also keeps the
    // division below from being by zero.
    layout.rowsPerGroup = std::max(1, tableHeight / layout.rowPitch() - 1);
    const int perPage = layout.groupsPerPage * layout.rowsPerGroup;
    // Rounds up: with 120 rows to a page, 250 rows take (250 + 119) / 120 = 3 pages, and no rows
    // take none.
    layout.dataPages = (log_.rowsInRange() + perPage - 1) / perPage;
}

void PrintedTable::measureColumns(PrintedLayout& layout) const {
    const QFontMetricsF metrics(font_);
    layout.logColumns.clear();
    layout.columnWidths.clear();
    // The last row of the range has the highest number, so its text stands for the whole number
    // column.
    const QString lastNumber = QString::number(log_.effectiveRangeEnd() + 1);
    layout.columnWidths.push_back(
        std::max(textWidth(metrics, text(Text::No, lang_)), textWidth(metrics, lastNumber)) + 2);
    // Channels that are switched off get neither a width nor an entry in logColumns, so drawing
    // skips them without asking again.
    for (int c = 0; c < log_.columnCount(); ++c) {
        if (isChannelColumn(log_, c) && !log_.isShown(c - 2))
            continue;
        layout.logColumns.push_back(c);
        layout.columnWidths.push_back(
            std::max(textWidth(metrics, title(c)), textWidth(metrics, sampleText(log_, c))) + 2);
    }
    layout.rowHeight = int(std::ceil(metrics.height())) + 2;
    // One unit for the left border, then each column with the border to its right.
    layout.groupWidth = 1;
    for (int width : layout.columnWidths)
        layout.groupWidth += width + 1;
}

void PrintedTable::draw(QPainter& painter, const PrintedLayout& layout, int d, int top) const {
    // The columns share the room of a group's pitch beyond its width.
    const int count = int(layout.columnWidths.size());
    // With a pitch of 500, a width of 420 and 8 columns, extra is 10 and drops to 9: the columns
    // grow by 72 and 8 units stay free between the groups. For a group wider than the page extra
    // can be negative, and the widths then stay as measured.
    int extra = (layout.groupPitch - layout.groupWidth) / count;
    if (extra > 1)
        extra -= 1;
    std::vector<int> widths = layout.columnWidths;
    for (int& width : widths)
        width += std::max(0, extra);

    painter.setFont(font_);
    const int rangeEnd = log_.effectiveRangeEnd();
    for (int j = 0; j < layout.groupsPerPage; ++j) {
        // Rows run down one group and go on in the next. With 3 groups of 40 rows, the second
        // group (j = 1) of page 2 starts 40 * (1 + 3) = 160 rows into the range.
        const int first =
            log_.rangeStart() + layout.rowsPerGroup * (j + layout.groupsPerPage * (d - 1));
        const int last = std::min(rangeEnd, first + layout.rowsPerGroup - 1);
        // The range ended in an earlier group, so the groups after it stay empty too.
        if (first > last)
            break;
        drawGroup(painter, layout, widths, layout.page.left() + j * layout.groupPitch, top, first,
                  last);
    }
}

// A group is drawn in few calls, since a full log prints hundreds of pages: fills first (the
// "No" column in one piece), texts placed by their measured widths, then the grid as one set of
// lines.
void PrintedTable::drawGroup(QPainter& painter, const PrintedLayout& layout,
                             const std::vector<int>& widths, int left, int top, int first,
                             int last) const {
    const QFontMetricsF metrics(font_);
    const int pitch = layout.rowPitch();
    const int rows = last - first + 1;
    const int bottom = top + (rows + 1) * pitch;
    std::vector<int> cellLeft;
    int right = left + 1;
    for (int width : widths) {
        cellLeft.push_back(right);
        right += width + 1;
    }
    // Centres the font's height in the row: a height of 15.6 in a row of 18 leaves 1.2 above, and
    // the ascent leads from there to the baseline.
    const double baseline = (layout.rowHeight - metrics.height()) / 2 + metrics.ascent();
    CellTextPainter cells(font_);
    const auto text = [&](int column, int y, const QString& cellText) {
        const double x = cellLeft[column] + (widths[column] - cells.width(cellText)) / 2;
        cells.draw(painter, QPointF(x, y + baseline), cellText);
    };

    painter.fillRect(QRect(left, top, right - left, layout.rowHeight), kHeaderFill);
    painter.fillRect(QRect(cellLeft[0], top + pitch, widths[0], rows * pitch), kNumberFill);
    for (int row = first; row <= last; ++row) {
        const int y = top + (row - first + 1) * pitch;
        for (size_t i = 0; i < layout.logColumns.size(); ++i) {
            const int c = layout.logColumns[i];
            // The alarm is tested first, so a sample that is both in alarm and invalid gets the
            // alarm colour.
            if (isChannelColumn(log_, c) && log_.isAlarm(row, c - 2))
                painter.fillRect(QRect(cellLeft[i + 1], y, widths[i + 1], layout.rowHeight),
                                 kAlarmFill);
            else if (isChannelColumn(log_, c) && !log_.channel(c - 2).sample(row).valid)
                painter.fillRect(QRect(cellLeft[i + 1], y, widths[i + 1], layout.rowHeight),
                                 kMissingFill);
        }
    }

    painter.setPen(Qt::black);
    // The lambda above hides the text() lookup function, hence the leading colons.
    text(0, top, ::text(Text::No, lang_));
    for (size_t i = 0; i < layout.logColumns.size(); ++i)
        text(int(i) + 1, top, title(layout.logColumns[i]));
    for (int row = first; row <= last; ++row) {
        const int y = top + (row - first + 1) * pitch;
        text(0, y, QString::number(row + 1));
        for (size_t i = 0; i < layout.logColumns.size(); ++i)
            text(int(i) + 1, y, LogTableText::cell(log_, row, layout.logColumns[i] + 1, lang_));
    }

    // The group's frame and each cell's bottom and right border.
    QVector<QLineF> lines;
    lines << QLineF(left, top, right, top) << QLineF(left, top, left, bottom);
    for (int r = 0; r <= rows; ++r) {
        const double y = top + (r + 1) * pitch - 1;
        lines << QLineF(left, y, right, y);
    }
    lines << QLineF(left, bottom, right, bottom);
    for (size_t column = 0; column < widths.size(); ++column) {
        // The border lies just right of the cell, in the unit the column widths left for it; the
        // last one falls on the group's right edge.
        const double x = cellLeft[column] + widths[column] + 1;
        lines << QLineF(x, top, x, bottom);
    }
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawLines(lines);
}
