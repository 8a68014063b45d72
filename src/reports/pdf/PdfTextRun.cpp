/*
 * Opens a text object on construction, places each text relative to the one before and closes the
 * object on destruction.
 */
#include "reports/pdf/PdfTextRun.h"

#include "reports/pdf/PdfCanvas.h"

#include <string>

PdfTextRun::PdfTextRun(const PdfCanvas& canvas, HPDF_Font font, float size)
    : canvas_(canvas), page_(canvas.page()), font_(font), size_(size) {
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font_, size_);
}

PdfTextRun::~PdfTextRun() {
    HPDF_Page_EndText(page_);
}

void PdfTextRun::show(float x, float y, std::string_view text) {
    // The view need not end in a zero byte, which c_str() guarantees.
    const std::string shown(text);
    // From (100, 700) to (150, 690) the move is 50, -10.
    HPDF_Page_MoveTextPos(page_, x - lineX_, y - lineY_);
    lineX_ = x;
    lineY_ = y;
    HPDF_Page_ShowText(page_, shown.c_str());
}

void PdfTextRun::showCentred(float left, float width, float y, std::string_view text) {
    show(left + (width - canvas_.plainWidth(font_, size_, text)) / 2, y, text);
}
