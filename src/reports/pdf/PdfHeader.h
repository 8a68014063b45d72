#pragma once

#include <hpdf.h>

class PdfCanvas;
class PdfLogSource;

// The head of every page: the logo, the title, the model and the last row's time on the right,
// and a rule under them; 581 points wide and 56 high from its top-left corner.
class PdfHeader {
public:
    static constexpr float kWidth = 581;
    static void draw(const PdfCanvas& canvas, const PdfLogSource& source, HPDF_Image logo, float x,
                     float y);
};
