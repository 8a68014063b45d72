#include "PrintedTable.h"

#include "logdata/KVFile.h"
#include "logdata/LogTableText.h"
#include "logdata/TextTables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kHeaderFill(210, 222, 249);
const QColor kNumberFill(230, 232, 255);
const QColor kAlarmFill(255, 220, 220);
const QColor kMissingFill(220, 220, 220);
const QString kMissingText = QStringLiteral("N/A");

int textWidth(const QFontMetricsF& metrics, const QString& text) {
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

bool isChannelColumn(const KVFile& log, int column) {
    return column >= 2 && column < log.channelCount() + 2;
}

} // namespace

QString PrintedTable::sampleText(const KVFile& log, int column) {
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

void PrintedTable::measure(PrintedLayout& layout, int tableHeight) const {
    measureColumns(layout);
    const int pageWidth = layout.page.width();
    // A group wider than the page still gets a page of its own (cut at the edge).
    layout.groupsPerPage = std::max(1, pageWidth / std::max(1, layout.groupWidth));
    layout.groupPitch = pageWidth / layout.groupsPerPage;
    layout.rowsPerGroup = std::max(1, tableHeight / layout.rowPitch() - 1);
    const int perPage = layout.groupsPerPage * layout.rowsPerGroup;
    layout.dataPages = (log_.rowsInRange() + perPage - 1) / perPage;
}

void PrintedTable::measureColumns(PrintedLayout& layout) const {
    const QFontMetricsF metrics(font_);
    layout.logColumns.clear();
    layout.columnWidths.clear();
    const QString lastNumber = QString::number(log_.effectiveRangeEnd() + 1);
    layout.columnWidths.push_back(
        std::max(textWidth(metrics, text(Text::No, lang_)), textWidth(metrics, lastNumber)) + 2);
    for (int c = 0; c < log_.columnCount(); ++c) {
        if (isChannelColumn(log_, c) && !log_.isShown(c - 2))
            continue;
        layout.logColumns.push_back(c);
        layout.columnWidths.push_back(
            std::max(textWidth(metrics, title(c)), textWidth(metrics, sampleText(log_, c))) + 2);
    }
    layout.rowHeight = int(std::ceil(metrics.height())) + 2;
    layout.groupWidth = 1;
    for (int width : layout.columnWidths)
        layout.groupWidth += width + 1;
}

void PrintedTable::draw(QPainter& painter, const PrintedLayout& layout, int d, int top) const {
    // The columns share the room of a group's pitch beyond its width.
    const int count = int(layout.columnWidths.size());
    int extra = (layout.groupPitch - layout.groupWidth) / count;
    if (extra > 1)
        extra -= 1;
    std::vector<int> widths = layout.columnWidths;
    for (int& width : widths)
        width += std::max(0, extra);

    painter.setFont(font_);
    const int rangeEnd = log_.effectiveRangeEnd();
    for (int j = 0; j < layout.groupsPerPage; ++j) {
        const int first =
            log_.rangeStart() + layout.rowsPerGroup * (j + layout.groupsPerPage * (d - 1));
        const int last = std::min(rangeEnd, first + layout.rowsPerGroup - 1);
        if (first > last)
            break;
        drawGroup(painter, layout, widths, layout.page.left() + j * layout.groupPitch, top, first,
                  last);
    }
}

void PrintedTable::drawGroup(QPainter& painter, const PrintedLayout& layout,
                             const std::vector<int>& widths, int left, int top, int first,
                             int last) const {
    const QPen border(Qt::black, 0.5);
    int right = left;
    for (int width : widths)
        right += width + 1;
    const auto cell = [&](int x, int y, int width, const QString& text, const QColor& fill) {
        const QRect box(x, y, width, layout.rowHeight);
        if (fill.isValid())
            painter.fillRect(box, fill);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
        painter.setPen(border);
        painter.drawLine(QPointF(x, y + layout.rowPitch() - 1),
                         QPointF(x + width + 1, y + layout.rowPitch() - 1));
        painter.drawLine(QPointF(x + width + 1, y), QPointF(x + width + 1, y + layout.rowPitch()));
    };

    int y = top;
    int x = left + 1;
    cell(x, y, widths[0], text(Text::No, lang_), kHeaderFill);
    x += widths[0] + 1;
    for (size_t i = 0; i < layout.logColumns.size(); ++i) {
        cell(x, y, widths[i + 1], title(layout.logColumns[i]), kHeaderFill);
        x += widths[i + 1] + 1;
    }
    for (int row = first; row <= last; ++row) {
        y += layout.rowPitch();
        x = left + 1;
        cell(x, y, widths[0], QString::number(row + 1), kNumberFill);
        x += widths[0] + 1;
        for (size_t i = 0; i < layout.logColumns.size(); ++i) {
            const int c = layout.logColumns[i];
            QColor fill;
            if (isChannelColumn(log_, c) && log_.isAlarm(row, c - 2))
                fill = kAlarmFill;
            else if (log_.rows().text(row, c) == kMissingText)
                fill = kMissingFill;
            cell(x, y, widths[i + 1], LogTableText::cell(log_, row, c + 1, lang_), fill);
            x += widths[i + 1] + 1;
        }
    }
    // The group's frame: its left and top edges and the closing line under its last row.
    const int bottom = y + layout.rowPitch();
    painter.setPen(border);
    painter.drawLine(QPointF(left, top), QPointF(right, top));
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));
    painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
}
