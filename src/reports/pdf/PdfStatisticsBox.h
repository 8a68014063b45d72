#pragma once

#include <string>
#include <vector>

class PdfCanvas;
class PdfLogSource;

// The statistics box of the summary page: a title cell and five rows (maximum, minimum, mean,
// upper and lower alarm limit per channel), 571 × 100 points from its top-left corner.
class PdfStatisticsBox {
public:
    static constexpr float kWidth = 571;
    static constexpr float kHeight = 100;
    static void draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y);
    // The values of the five rows, in row order.
    static std::vector<std::string> values(const PdfLogSource& source);
};
