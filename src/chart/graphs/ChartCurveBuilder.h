#pragma once

#include <QLine>
#include <QPolygon>
#include <vector>

class ChartGraph;
class Log;
class DecimalValue;

// The screen picture of a graph's curve (ChartCurvePicture), made once per layout: the points
// of the rows from the row-axis origin to the end of the statistics range, reduced to the first,
// lowest, highest and last point of each pixel column (so peaks and limit crossings stay), then
// cut into the bands above the high limit, below the low limit and between them.
class ChartCurveBuilder {
public:
    static void build(const Log& log, ChartGraph& graph);

    // The pixel row of a value and the pixel column of a row, truncated as the chart draws them.
    static int yOf(const ChartGraph& graph, double value);
    static int xOf(const ChartGraph& graph, double row);
    // The lines that cover the same pixels as the polylines: the points of each run in one
    // pixel column become one vertical line, and each step to the next column a line of its own.
    static std::vector<QLine> linesOf(const std::vector<QPolygon>& pieces);
    // A decimal as the nearest double, without going through its text when it is exact.
    static double toDouble(const DecimalValue& value);
};
