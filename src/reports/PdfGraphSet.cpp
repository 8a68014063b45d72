#include "PdfGraphSet.h"

#include "PdfCanvas.h"
#include "PdfGraph.h"
#include "PdfLogSource.h"
#include "PdfPagination.h"
#include "PdfReportTexts.h"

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
