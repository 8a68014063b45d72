#include "reports/pdf/PdfCanvas.h"

#include <cmath>
#include <string>

namespace {
bool isLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}
} // namespace

// Calls piece(font, bytes) for each run of the text in one font: Latin bytes, or lead bytes
// each with the byte after it. A run is shown in one piece rather than byte by byte: the page
// looks the same, and its content stream is a fraction of the size.
template <class Piece> void PdfCanvas::forEachPiece(std::string_view text, Piece&& piece) const {
    for (size_t i = 0; i < text.size();) {
        const bool lead = isLeadByte(text[i]);
        size_t end = i;
        while (end < text.size() && isLeadByte(text[end]) == lead)
            end += lead && end + 1 < text.size() ? 2 : 1;
        piece(lead ? fonts_.main : fonts_.latin, text.substr(i, end - i));
        i = end;
    }
}

void PdfCanvas::plainText(HPDF_Font font, float size, float x, float y,
                          std::string_view text) const {
    const std::string shown(text);
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font, size);
    HPDF_Page_MoveTextPos(page_, x, y);
    HPDF_Page_ShowText(page_, shown.c_str());
    HPDF_Page_EndText(page_);
}

// Measured on the font, as the page would measure it with no character or word spacing, so
// that measuring adds nothing to the page's content stream.
float PdfCanvas::plainWidth(HPDF_Font font, float size, std::string_view text) const {
    const HPDF_TextWidth width = HPDF_Font_TextWidth(
        font, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size()));
    return float(width.width) * size / 1000;
}

// Inside a text object: each piece in its own font, one after the other.
void PdfCanvas::showPieces(float size, std::string_view text) const {
    forEachPiece(text, [&](HPDF_Font font, std::string_view piece) {
        const std::string shown(piece);
        HPDF_Page_SetFontAndSize(page_, font, size);
        HPDF_Page_ShowText(page_, shown.c_str());
    });
}

void PdfCanvas::mixedText(float size, float x, float y, std::string_view text) const {
    HPDF_Page_BeginText(page_);
    HPDF_Page_MoveTextPos(page_, x, y);
    showPieces(size, text);
    HPDF_Page_EndText(page_);
}

float PdfCanvas::mixedWidth(float size, std::string_view text) const {
    float width = 0;
    forEachPiece(text, [&](HPDF_Font font, std::string_view piece) {
        width += plainWidth(font, size, piece);
    });
    return width;
}

void PdfCanvas::rotatedText(float size, float x, float y, float degrees,
                            std::string_view text) const {
    const float radians = degrees / 180 * kPi;
    HPDF_Page_BeginText(page_);
    HPDF_Page_MoveTextPos(page_, x, y);
    HPDF_Page_SetTextMatrix(page_, std::cos(radians), std::sin(radians), -std::sin(radians),
                            std::cos(radians), x, y);
    showPieces(size, text);
    HPDF_Page_EndText(page_);
}

void PdfCanvas::titleCell(float x, float y, float width, float height, float size, float gapAbove,
                          std::string_view title) const {
    filledBox(x, y - height, width, height, kBandGrey);
    const float titleWidth = mixedWidth(size, title);
    mixedText(size, x + (width - titleWidth) / 2, y - size - gapAbove, title);
}

void PdfCanvas::boxRows(float labelX, float valueX, float top,
                        const std::vector<std::string>& labels,
                        const std::vector<std::string>& values) const {
    float baseline = top - kBoxRowGap - kBoxRowSize;
    for (size_t row = 0; row < labels.size() && row < values.size(); ++row) {
        mixedText(kBoxRowSize, labelX, baseline, labels[row]);
        mixedText(kBoxRowSize, valueX, baseline, values[row]);
        baseline -= kBoxRowPitch;
    }
}

void PdfCanvas::roundedFrame(float x, float y, float width, float height, float r) const {
    HPDF_Page_SetLineWidth(page_, 1);
    // The band: the top corners and a straight bottom, filled grey and stroked.
    HPDF_Page_SetRGBFill(page_, kBandGrey.red, kBandGrey.green, kBandGrey.blue);
    HPDF_Page_MoveTo(page_, x, y - r);
    HPDF_Page_Arc(page_, x + r, y - r, r, 270, 360);
    HPDF_Page_LineTo(page_, x + width - r, y);
    HPDF_Page_Arc(page_, x + width - r, y - r, r, 0, 90);
    HPDF_Page_LineTo(page_, x, y - r);
    HPDF_Page_FillStroke(page_);
    HPDF_Page_SetRGBFill(page_, 0, 0, 0);
    // The sides and the bottom with its corners; libharu's arcs run clockwise from the top.
    HPDF_Page_MoveTo(page_, x + width, y - r);
    HPDF_Page_LineTo(page_, x + width, y - height + r);
    HPDF_Page_Arc(page_, x + width - r, y - height + r, r, 90, 180);
    HPDF_Page_LineTo(page_, x + r, y - height);
    HPDF_Page_Arc(page_, x + r, y - height + r, r, 180, 270);
    HPDF_Page_LineTo(page_, x, y - r);
    HPDF_Page_Stroke(page_);
}

void PdfCanvas::arrowRight(float tailX, float tailY, float tipX) const {
    line(tailX, tailY, tipX, tailY, 1, kBlack);
    line(tipX, tailY, tipX - 3, tailY + 3, 1, kBlack);
    line(tipX, tailY, tipX - 3, tailY - 3, 1, kBlack);
}

void PdfCanvas::arrowUp(float tailX, float tailY, float tipY) const {
    line(tailX, tailY, tailX, tipY, 1, kBlack);
    line(tailX, tipY, tailX - 3, tipY - 3, 1, kBlack);
    line(tailX, tipY, tailX + 3, tipY - 3, 1, kBlack);
}

void PdfCanvas::dashedLine(float x0, float y0, float x1, float y1) const {
    const HPDF_UINT16 dash[] = {3};
    HPDF_Page_SetDash(page_, dash, 1, 1);
    line(x0, y0, x1, y1, 1, kGridGrey);
    HPDF_Page_SetDash(page_, nullptr, 0, 0);
}

void PdfCanvas::line(float x0, float y0, float x1, float y1, float width, PdfColour colour) const {
    HPDF_Page_SetLineWidth(page_, width);
    HPDF_Page_SetRGBStroke(page_, colour.red, colour.green, colour.blue);
    HPDF_Page_MoveTo(page_, x0, y0);
    HPDF_Page_LineTo(page_, x1, y1);
    HPDF_Page_Stroke(page_);
    HPDF_Page_SetRGBStroke(page_, 0, 0, 0);
}

void PdfCanvas::startPath(float x, float y, float width, PdfColour colour) const {
    // Round joins: a sharp turn of the curve shows no spike beyond its points.
    HPDF_Page_SetLineJoin(page_, HPDF_ROUND_JOIN);
    HPDF_Page_SetLineWidth(page_, width);
    HPDF_Page_SetRGBStroke(page_, colour.red, colour.green, colour.blue);
    HPDF_Page_MoveTo(page_, x, y);
}

void PdfCanvas::lineTo(float x, float y) const {
    HPDF_Page_LineTo(page_, x, y);
}

void PdfCanvas::strokePath() const {
    HPDF_Page_Stroke(page_);
    HPDF_Page_SetLineJoin(page_, HPDF_MITER_JOIN);
    HPDF_Page_SetRGBStroke(page_, 0, 0, 0);
}

void PdfCanvas::filledBox(float x, float y, float width, float height, PdfColour colour) const {
    HPDF_Page_SetRGBFill(page_, colour.red, colour.green, colour.blue);
    HPDF_Page_Rectangle(page_, x, y, width, height);
    HPDF_Page_Fill(page_);
    HPDF_Page_SetRGBFill(page_, 0, 0, 0);
}

void PdfCanvas::beginClip(float x, float y, float width, float height) const {
    HPDF_Page_GSave(page_);
    HPDF_Page_Rectangle(page_, x, y, width, height);
    HPDF_Page_Clip(page_);
    HPDF_Page_EndPath(page_);
}

void PdfCanvas::endClip() const {
    HPDF_Page_GRestore(page_);
}
