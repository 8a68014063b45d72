#pragma once

#include <QLine>
#include <QPoint>
#include <QRegion>
#include <vector>

class ChartGraph;
class Log;
class QPainter;
struct ChartState;

// The read-out cursor: which row a click picks, how the arrow keys step through the statistics
// range, and the dotted lines drawn over the chart's picture at each graph's cursor point.
class ChartCursor {
public:
    // The row nearest to a click in the graph's frame: among the rows the clicked pixel column
    // covers, the one whose value lies closest to the clicked value (the earlier one on a tie),
    // kept inside the statistics range.
    static int nearestRow(const Log& log, const ChartGraph& graph, QPoint point);

    static int clampToRange(const Log& log, int row);
    // One row back or on, wrapping around the ends of the statistics range.
    static int previousRow(const Log& log, int row);
    static int nextRow(const Log& log, int row);

    // Every visible graph's cursor point: the cursor row's place and the channel's value at the
    // first row from it that holds one.
    static void placePoints(ChartState& state, const Log& log);

    // Grouped: both lines on every visible graph. Combined: the vertical line on the first
    // visible graph and a horizontal line on each. None while the cursor is off or without a log.
    static std::vector<QLine> lines(const ChartState& state, const Log* log);
    // The pixels the lines cover, for repainting just the cursor.
    static QRegion region(const std::vector<QLine>& lines);
    static void draw(QPainter& painter, const ChartState& state, const Log* log);
};
