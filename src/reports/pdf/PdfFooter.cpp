/*
 * Writes the page number and page count as one line, centred in the footer's width with its
 * baseline 15 points below y.
 */
#include "reports/pdf/PdfFooter.h"

#include "reports/pdf/PdfCanvas.h"

#include <cstdio>

namespace {
constexpr float kSize = 12;
constexpr float kGapBelow = 3;
} // namespace

std::string PdfFooter::text(int page, int pageCount) {
    // Two ints of up to 11 characters, the slash and the closing zero need at most 24 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%d", page, pageCount);
    return buffer;
}

void PdfFooter::draw(const PdfCanvas& canvas, float x, float y, int page, int pageCount) {
    const HPDF_Font latin = canvas.fonts().latin;
    const std::string shown = text(page, pageCount);
    const float width = canvas.plainWidth(latin, kSize, shown);
    canvas.plainText(latin, kSize, x + (kWidth - width) / 2, y - kSize - kGapBelow, shown);
}
