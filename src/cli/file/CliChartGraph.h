#pragma once

#include "chart/ChartView.h"
#include "chart/axes/LogRowLabeller.h"
#include "reports/print/PrintedGraph.h"

class LogList;

// The graph page of a printed report from the tool: a chart of the current log, never shown,
// laid out for the page's area and drawn through its printer path.
class CliChartGraph : public PrintedGraph {
public:
    // The logs outlive the graph; a QApplication must exist.
    CliChartGraph(const LogList& logs, int lang);

    void drawGraph(QPainter& painter, const QRect& area) override;

private:
    LogRowLabeller rowLabels_;
    ChartView chart_;
};
