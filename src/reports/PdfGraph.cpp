#include "PdfGraph.h"

// The graph's frame only, until its scales and curve are drawn here.
void PdfGraph::draw(const PdfCanvas& canvas, float x, float y, float width, float height,
                    const PdfGraphData&) {
    canvas.dashedLine(x, y - height, x + width, y - height);
}
