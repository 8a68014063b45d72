#pragma once

#include <string>
#include <vector>

class PdfCanvas;
class PdfLogSource;

// The device box of the summary page (what identifies the logger and its setup): a rounded frame
// with the title in its band, and ten rows of a label and the log's value, 571 × 186 points from
// its top-left corner.
class PdfDeviceBox {
public:
    static constexpr float kWidth = 571;
    static constexpr float kHeight = 186;
    static void draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y);
    // The values of the ten rows, in row order.
    static std::vector<std::string> values(const PdfLogSource& source);
};
