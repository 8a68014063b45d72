#pragma once

#include <hpdf.h>
#include <string>
#include <string_view>
#include <vector>

// The two fonts of a report page: Helvetica for Latin text, and the main font of the report
// language (a Chinese TrueType font for GBK text in a Chinese report, Helvetica otherwise).
struct PdfFonts {
    HPDF_Font latin = nullptr;
    HPDF_Font main = nullptr;
};

// An RGB colour with components from 0 to 1.
struct PdfColour {
    float red = 0;
    float green = 0;
    float blue = 0;
};

// The drawing primitives every element of a report page is built from, on one libharu page.
// Texts are 8-bit: ASCII, or GBK in a Chinese report. Coordinates are points from the bottom
// left of the page; an element is placed by its top-left corner. libharu reports its own
// errors to the document's error handler; nothing here checks them.
class PdfCanvas {
public:
    static constexpr float kPi = 3.141592f;
    static constexpr PdfColour kBlack{0, 0, 0};
    static constexpr PdfColour kBandGrey{0.9f, 0.9f, 0.9f};
    static constexpr PdfColour kGridGrey{0.8f, 0.8f, 0.8f};

    PdfCanvas(HPDF_Page page, const PdfFonts& fonts) : page_(page), fonts_(fonts) {}

    HPDF_Page page() const { return page_; }
    const PdfFonts& fonts() const { return fonts_; }

    // One font for the whole text.
    void plainText(HPDF_Font font, float size, float x, float y, std::string_view text) const;
    float plainWidth(HPDF_Font font, float size, std::string_view text) const;
    // A byte below 0x80 is shown in the Latin font; a byte from 0x80 on is shown with the byte
    // after it (one GBK character) in the main font. Neighbours in the same font go together.
    void mixedText(float size, float x, float y, std::string_view text) const;
    float mixedWidth(float size, std::string_view text) const;
    // Mixed text turned by degrees around (x, y).
    void rotatedText(float size, float x, float y, float degrees, std::string_view text) const;

    // A grey cell with the title (mixed text in the main font's sense) centred on a baseline
    // size + gapAbove below its top.
    void titleCell(float x, float y, float width, float height, float size, float gapAbove,
                   std::string_view title) const;
    // The title cell that heads the statistics, the graphs and the data: 20 high, its title 14
    // with 3 above and below.
    static constexpr float kSectionTitleSize = 14;
    static constexpr float kSectionTitleGap = 3;
    static constexpr float kSectionTitleHeight = kSectionTitleSize + 2 * kSectionTitleGap;
    void sectionTitle(float x, float y, float width, std::string_view title) const {
        titleCell(x, y, width, kSectionTitleHeight, kSectionTitleSize, kSectionTitleGap, title);
    }
    // The rows of a summary box under its top: a label and a value each, mixed text of
    // kBoxRowSize with kBoxRowGap above and below, the first baseline 14 below the top.
    static constexpr float kBoxRowSize = 12;
    static constexpr float kBoxRowGap = 2;
    static constexpr float kBoxRowPitch = kBoxRowSize + 2 * kBoxRowGap;
    void boxRows(float labelX, float valueX, float top, const std::vector<std::string>& labels,
                 const std::vector<std::string>& values) const;
    // A frame with corners of radius r and a grey band of height r across its top.
    void roundedFrame(float x, float y, float width, float height, float radius) const;
    // A line with two 3-point strokes back from its tip.
    void arrowRight(float tailX, float tailY, float tipX) const;
    void arrowUp(float tailX, float tailY, float tipY) const;
    // Grey, dashed [3] with phase 1; the dash is reset afterwards.
    void dashedLine(float x0, float y0, float x1, float y1) const;
    void line(float x0, float y0, float x1, float y1, float width, PdfColour colour) const;
    // A line through several points, stroked once: startPath, then lineTo for each further
    // point, then strokePath.
    void startPath(float x, float y, float width, PdfColour colour) const;
    void lineTo(float x, float y) const;
    void strokePath() const;
    // Filled with colour, then the fill is black again.
    void filledBox(float x, float y, float width, float height, PdfColour colour) const;
    // What is drawn until endClip() shows only inside the rectangle whose bottom-left corner is
    // (x, y); endClip() also restores the line width, colours and dash of beginClip().
    void beginClip(float x, float y, float width, float height) const;
    void endClip() const;

private:
    template <class Piece> void forEachPiece(std::string_view text, Piece&& piece) const;
    void showPieces(float size, std::string_view text) const;

    HPDF_Page page_;
    PdfFonts fonts_;
};
