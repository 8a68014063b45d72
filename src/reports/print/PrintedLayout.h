#pragma once

#include <QRect>
#include <vector>

// The measured printed report: its pages and the data table's grid, all in logical units of
// 0.25 mm.
struct PrintedLayout {
    QRect page; // the printable rectangle
    int summaryPages = 1;
    int firstSetupPage = 1; // the summary page on which "Log Setup" starts
    int noteLines = 1;      // the note's lines after wrapping and cutting

    // The data table: "No" first, then the log columns that are printed (csv column numbers).
    std::vector<int> logColumns;
    std::vector<int> columnWidths; // one more than logColumns: the "No" column first
    int rowHeight = 0;
    int groupWidth = 0;
    int groupsPerPage = 1;
    int groupPitch = 0;
    int rowsPerGroup = 1;
    int dataPages = 0;

    int rowPitch() const { return rowHeight + 2; }
    int pageCount() const { return summaryPages + dataPages + 1; }
    int firstDataPage() const { return summaryPages + 1; }
    int graphPage() const { return pageCount(); }
};
