#pragma once

#include "reports/print/PrintedGraph.h"

#include <QRect>

class ChartView;

// The window's chart on a report page: laid out for the page's area and drawn through its
// printer path. The layout stays while the same area is drawn again (the preview's repaints);
// restoreScreen() lays the chart out for the screen again.
class ChartPrintedGraph : public PrintedGraph {
public:
    explicit ChartPrintedGraph(ChartView& chart) : chart_(chart) {}

    void drawGraph(QPainter& painter, const QRect& area) override;
    // After printing or when the preview closes; nothing when the chart was not laid out for
    // a page.
    void restoreScreen();
    // The log changed: the next page lays the chart out again.
    void forgetLayout() { pageArea_ = QRect(); }

private:
    ChartView& chart_;
    QRect pageArea_;
};
