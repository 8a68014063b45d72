/*
 * Builds the chart's graphs once on construction, then lays the chart out for the page area before
 * each drawing.
 */
#include "cli/file/CliChartGraph.h"

#include "chart/ChartFonts.h"

// rowLabels_ must stay declared before chart_, which is handed its address while being
// constructed.
CliChartGraph::CliChartGraph(const LogList& logs, int lang)
    : rowLabels_(logs), chart_(logs, &rowLabels_) {
    chart_.setFonts(ChartFonts::defaults());
    chart_.setLanguage(lang);
    chart_.buildGraphs(true);
}

void CliChartGraph::drawGraph(QPainter& painter, const QRect& area) {
    chart_.layoutChartIn(area);
    chart_.draw(painter, true);
}
