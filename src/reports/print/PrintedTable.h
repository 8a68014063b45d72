#pragma once

#include "reports/print/PrintedLayout.h"

#include <QFont>

class Log;
class QPainter;

// The data table of the printed report: its columns measured with the label font, and the rows
// of one data page drawn as groups side by side.
class PrintedTable {
public:
    PrintedTable(const Log& log, int lang, const QFont& font)
        : log_(log), lang_(lang), font_(font) {}

    // Columns, row height and groups from the page width and the height left for the table
    // (header row included), then the number of data pages.
    void measure(PrintedLayout& layout, int tableHeight) const;
    // Data page d (1-based) with its header row at top.
    void draw(QPainter& painter, const PrintedLayout& layout, int d, int top) const;

    // The text that decides a column's width next to its title.
    static QString sampleText(const Log& log, int column);

private:
    void measureColumns(PrintedLayout& layout) const;
    void drawGroup(QPainter& painter, const PrintedLayout& layout, const std::vector<int>& widths,
                   int left, int top, int first, int last) const;
    QString title(int logColumn) const;

    const Log& log_;
    int lang_;
    QFont font_;
};
