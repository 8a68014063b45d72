/*
 * Draws a titled box of label and value rows, parted by a grey line whose place follows the width
 * of the mean row's label in the report's language. values() supplies the right-hand texts in the
 * order of the labels.
 */
#include "reports/pdf/PdfStatisticsBox.h"

#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfReportTexts.h"

using namespace PdfReportTexts;

namespace {
constexpr float kLabelColumnFactor = 1.2f;
constexpr float kLabelIndentFactor = 0.05f;
constexpr float kValueGap = 8;
constexpr PdfColour kSeparatorGrey{0.9f, 0.9f, 0.9f};
} // namespace

std::vector<std::string> PdfStatisticsBox::values(const PdfLogSource& source) {
    using List = LogPages::ChannelList;
    // Indexed by the same enum that sizes kStatisticsRows, so a row added there needs its value
    // here.
    std::vector<std::string> values(kStatisticsRowCount);
    values[MaximumRow] = source.statisticsList(List::Maxima);
    values[MinimumRow] = source.statisticsList(List::Minima);
    values[MeanRow] = source.statisticsList(List::Means);
    values[HighRow] = source.limitsList(List::HighLimits);
    values[LowRow] = source.limitsList(List::LowLimits);
    return values;
}

void PdfStatisticsBox::draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y) {
    const int lang = source.language();
    canvas.sectionTitle(x, y, kWidth, source.eightBit(kStatisticsTitle.get(lang)));
    const std::vector<std::string> labels = source.labels(kStatisticsRows);
    const float meanWidth = canvas.mixedWidth(PdfCanvas::kBoxRowSize, labels[MeanRow]);
    // For a mean label 50 points wide the line stands 60 points right of x, labels start at 2.5
    // and values at 68.
    const float separator = x + kLabelColumnFactor * meanWidth;
    canvas.line(separator, y - PdfCanvas::kSectionTitleHeight, separator, y - kHeight, 1,
                kSeparatorGrey);
    canvas.boxRows(x + kLabelIndentFactor * meanWidth, separator + kValueGap,
                   y - PdfCanvas::kSectionTitleHeight, labels, values(source));
}
