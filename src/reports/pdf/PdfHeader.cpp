/*
 * Draws the page head at fixed distances below y: the logo with the title under it on the left,
 * the model above the last row's time on the right, and a rule across the full width.
 */
#include "reports/pdf/PdfHeader.h"

#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfReportTexts.h"

namespace {
constexpr float kTitleSize = 14;
constexpr float kLogoWidth = 80;
constexpr float kLogoHeight = 32;
constexpr float kModelBaseline = 30; // below the top
constexpr float kTitleBaseline = 48; // below the top
constexpr float kRuleBelowTop = 54;
constexpr float kRuleWidth = 2;
} // namespace

void PdfHeader::draw(const PdfCanvas& canvas, const PdfLogSource& source, HPDF_Image logo, float x,
                     float y) {
    const HPDF_Font latin = canvas.fonts().latin;
    const float right = x + kWidth;
    // libharu places an image by its lower-left corner, hence y - 32, and stretches it to 80 × 32
    // whatever its own proportions.
    HPDF_Page_DrawImage(canvas.page(), logo, x, y - kLogoHeight, kLogoWidth, kLogoHeight);
    canvas.plainText(latin, kTitleSize, x, y - kTitleBaseline, PdfReportTexts::kHeaderTitle);
    const std::string last = source.lastTimeText();
    // Measured first, so that the text ends exactly at the right edge.
    canvas.plainText(latin, kTitleSize, right - canvas.plainWidth(latin, kTitleSize, last),
                     y - kTitleBaseline, last);
    const std::string model = source.model();
    canvas.plainText(latin, kTitleSize, right - canvas.plainWidth(latin, kTitleSize, model),
                     y - kModelBaseline, model);
    canvas.line(x, y - kRuleBelowTop, right, y - kRuleBelowTop, kRuleWidth, PdfCanvas::kBlack);
}
