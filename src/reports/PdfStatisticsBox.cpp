#include "PdfStatisticsBox.h"

#include "PdfCanvas.h"
#include "PdfLogSource.h"
#include "PdfReportTexts.h"

using namespace PdfReportTexts;

namespace {
constexpr float kTitleHeight = 20;
constexpr float kTitleSize = 14;
constexpr float kTitleGap = 3;
constexpr float kRowSize = 12;
constexpr float kRowGap = 2;
constexpr float kRowPitch = kRowSize + 2 * kRowGap;
constexpr float kLabelColumnFactor = 1.2f;
constexpr float kLabelIndentFactor = 0.05f;
constexpr float kValueGap = 8;
constexpr PdfColour kSeparatorGrey{0.9f, 0.9f, 0.9f};
} // namespace

std::vector<std::string> PdfStatisticsBox::values(const PdfLogSource& source) {
    using List = LogPages::ChannelList;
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
    canvas.titleCell(x, y, kWidth, kTitleHeight, kTitleSize, kTitleGap,
                     source.eightBit(kStatisticsTitle.get(lang)));
    const float meanWidth =
        canvas.mixedWidth(kRowSize, source.eightBit(kStatisticsRows[MeanRow].get(lang)));
    const float separator = x + kLabelColumnFactor * meanWidth;
    canvas.line(separator, y - kTitleHeight, separator, y - kHeight, 1, kSeparatorGrey);

    const std::vector<std::string> rowValues = values(source);
    float baseline = y - kTitleHeight - kRowGap - kRowSize;
    for (int row = 0; row < kStatisticsRowCount; ++row, baseline -= kRowPitch) {
        canvas.mixedText(kRowSize, x + kLabelIndentFactor * meanWidth, baseline,
                         source.eightBit(kStatisticsRows[size_t(row)].get(lang)));
        canvas.mixedText(kRowSize, separator + kValueGap, baseline, rowValues[size_t(row)]);
    }
}
