/*
 * Uses pageArea_ as the mark of the current layout: an equal area skips the layout, a null one
 * makes restoreScreen() do nothing.
 */
#include "shell/printing/ChartPrintedGraph.h"

#include "chart/ChartView.h"

void ChartPrintedGraph::drawGraph(QPainter& painter, const QRect& area) {
    if (area != pageArea_) {
        chart_.layoutChartIn(area);
        pageArea_ = area;
    }
    chart_.draw(painter, true);
}

void ChartPrintedGraph::restoreScreen() {
    if (pageArea_.isNull())
        return;
    pageArea_ = QRect();
    chart_.layoutChart();
}
