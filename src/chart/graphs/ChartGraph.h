#pragma once

#include "chart/axes/ChartAxis.h"
#include "chart/graphs/ChartFittedTexts.h"

#include <QLine>
#include <QMargins>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The screen picture of a curve, made when the graph is laid out so that a paint only draws
// lines: the parts beyond the high and the low alarm limit and the normal part, each already
// cut to its band, and where the dashed limit lines go. The points of one pixel column become one
// vertical line, so a paint strokes each pixel of a dense curve about once.
struct ChartCurvePicture {
    std::vector<QLine> high;
    std::vector<QLine> normal;
    std::vector<QLine> low;
    std::optional<int> highLineY;
    std::optional<int> lowLineY;
    int pointCount = 0; // points before clipping, after the per-column reduction

    void clear() { *this = ChartCurvePicture(); }
};

// The scales of a graph's axes as floating point, taken once per layout for the pixel
// arithmetic of the curve and the cursor.
struct ChartPixelScale {
    double rowOrigin = 0; // truncated to a whole row
    double rowSpan = 0;   // divisions x step
    double rowPixels = 0; // divisions x pixels per division
    double valueOrigin = 0;
    double valueSpan = 0;
    double valuePixels = 0;
};

// One channel of the chart: its two axes, where it is drawn, and its state in the stack of
// graphs (share of the height, visibility, splitter and cursor for the interaction).
class ChartGraph {
public:
    enum AxisBits { ValueAxisBit = 1, RowAxisBit = 2 };

    ChartGraph(const QString& title, int axes);

    ChartAxis* valueAxis() const { return valueAxis_.get(); }
    ChartAxis* rowAxis() const { return rowAxis_.get(); }
    bool hasBothAxes() const { return valueAxis_ && rowAxis_; }

    int channel = 0;
    int position = 0; // among the visible graphs
    QString title;
    QRect plotRect;
    QRect frameRect;    // the plot cut to whole divisions on both axes
    QRect splitterBand; // grouped mode: under the graph
    QRect band;         // the graph's part of the chart area (all of it when combined)
    QMargins margins{5, 5, 5, 5};
    int heightShare = 1000; // per mille of the chart height in grouped mode
    bool dirty = true;
    bool visible = true;
    bool splitterHighlighted = false;
    QPoint cursorPoint;
    ChartPixelScale pixelScale;
    ChartCurvePicture curve;
    ChartFittedTexts texts;

private:
    std::unique_ptr<ChartAxis> valueAxis_;
    std::unique_ptr<ChartAxis> rowAxis_;
};
