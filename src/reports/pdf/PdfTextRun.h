#pragma once

#include <hpdf.h>
#include <string_view>

class PdfCanvas;

// Many texts of one font and size in one text object, each placed at its own point: what
// PdfCanvas::plainText draws text by text, at a third of the operators (the data pages hold
// 500 cells each). The text object ends with the run.
class PdfTextRun {
public:
    PdfTextRun(const PdfCanvas& canvas, HPDF_Font font, float size);
    ~PdfTextRun();
    PdfTextRun(const PdfTextRun&) = delete;
    PdfTextRun& operator=(const PdfTextRun&) = delete;

    // The text with its baseline starting at (x, y).
    void show(float x, float y, std::string_view text);
    // The text centred between left and left + width.
    void showCentred(float left, float width, float y, std::string_view text);

private:
    const PdfCanvas& canvas_;
    HPDF_Page page_;
    HPDF_Font font_;
    float size_;
    // Where the current line starts: each move is relative to it.
    float lineX_ = 0;
    float lineY_ = 0;
};
