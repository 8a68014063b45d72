/*
 * Draws a title and then stacks the graphs of the log's channels below it, all of one height. Page
 * y grows upward, so each step down the page subtracts that height from top.
 */
#include "reports/pdf/graph/PdfGraphSet.h"

#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfPagination.h"
#include "reports/pdf/PdfReportTexts.h"
#include "reports/pdf/graph/PdfGraph.h"

void PdfGraphSet::draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y) {
    canvas.sectionTitle(x, y, kWidth,
                        source.eightBit(PdfReportTexts::kGraphTitle.get(source.language())));
    const int channels = source.channelCount();
    const float height = PdfPagination::graphHeight(channels);
    float top = y - PdfCanvas::kSectionTitleHeight;
    for (int k = 0; k < channels; ++k) {
        PdfGraph::draw(canvas, x, top, kWidth, height, source.graphData(k));
        top -= height;
    }
}
