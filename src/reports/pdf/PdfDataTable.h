#pragma once

#include <string>
#include <vector>

class PdfCanvas;
class PdfLogSource;

// The data table of a data page: a title cell, then rows a .. b of the log in up to two blocks
// of 43 rows side by side, each in a rounded frame with a header band: the row number, then a
// column per CSV column of the log. A channel's cell is red where the value lies within 0.01 of
// a limit or beyond it.
class PdfDataTable {
public:
    static constexpr float kWidth = 571;
    static constexpr float kBlockWidth = 285;
    static constexpr float kSecondBlockOffset = 288;
    static constexpr float kTitleToBlock = 8;
    static constexpr float kHeaderHeight = 18;
    static constexpr float kRowPitch = 16;

    // Rows first .. last, counted from 1.
    static void draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y,
                     int first, int last);

    // The widths of the table's columns, left to right, fitted into a block.
    static std::vector<float> columnWidths(const PdfLogSource& source);
    // The header texts of the columns.
    static std::vector<std::string> headerTexts(const PdfLogSource& source);
    // The text of the cell of row (0-based) in column (0 the row number, then the CSV columns).
    static std::string cellText(const PdfLogSource& source, int row, int column);
    static float blockHeight(int rows);
    // The size a column title is shown in: 12, or less for a title wider than its column.
    static float headerSize(const PdfCanvas& canvas, const std::string& title, float width);

private:
    static void drawBlock(const PdfCanvas& canvas, const PdfLogSource& source, float x, float top,
                          int first, int last);
};
