#pragma once

#include <QString>

class Log;

// The texts of the data table: a running number column, then one column per CSV column of the
// log. The table stores nothing; every text is made from the log's rows when it is asked for.
class LogTableText {
public:
    // The running number column and one per CSV column.
    static int columnCount(const Log& log);
    // "No" for column 0; for column k the display name of CSV column k - 1, followed by the
    // unit in square brackets when it has one.
    static QString header(const Log& log, int column, int lang);
    // Column 0 the row number from 1; columns 1 to 6 the row's texts, where a logger marker that
    // is an information label ("N/A") is shown in the language given; column 7 the row's seventh
    // text unchanged; empty for later columns and for rows beyond the log.
    static QString cell(const Log& log, int row, int column, int lang);
};
