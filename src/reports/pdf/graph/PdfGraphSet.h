#pragma once

class PdfCanvas;
class PdfLogSource;

// The graphs of the summary page: a title cell, then one time graph per channel of the log,
// each (448 - 20) / channels points high, one under the other.
class PdfGraphSet {
public:
    static constexpr float kWidth = 571;
    static void draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y);
};
