#pragma once

class QPainter;
class QRect;

// The graph page's chart, drawn by whoever holds one: the report knows only the rectangle of
// the page that the chart fills, in the page's logical units.
class PrintedGraph {
public:
    virtual ~PrintedGraph() = default;
    virtual void drawGraph(QPainter& painter, const QRect& area) = 0;
};
