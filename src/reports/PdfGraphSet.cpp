#include "PdfGraphSet.h"

#include "PdfCanvas.h"
#include "PdfGraph.h"
#include "PdfLogSource.h"
#include "PdfPagination.h"
#include "PdfReportTexts.h"

namespace {
constexpr float kTitleSize = 14;
constexpr float kTitleGap = 3;
} // namespace

void PdfGraphSet::draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y) {
    constexpr float titleHeight = PdfPagination::kGraphTitleHeight;
    canvas.titleCell(x, y, kWidth, titleHeight, kTitleSize, kTitleGap,
                     source.eightBit(PdfReportTexts::kGraphTitle.get(source.language())));
    const int channels = source.channelCount();
    const float height = PdfPagination::graphHeight(channels);
    float top = y - titleHeight;
    for (int k = 0; k < channels; ++k, top -= height)
        PdfGraph::draw(canvas, x, top, kWidth, height, source.graphData(k));
}
