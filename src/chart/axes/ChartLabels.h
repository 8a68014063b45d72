#pragma once

#include "chart/graphs/ChartFittedTexts.h"

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class ChartGraph;
class Log;
struct ChartState;

// Where the texts of a graph go, for the layout, the drawing and whoever checks that no two
// graphs' texts meet. The layout fits the value-axis title and the cannot-be-drawn note into the
// graph's room (its band when grouped; when combined, its share of the value axis, the titles
// standing one above the other); the tick labels follow the axes' divisions.
class ChartLabels {
public:
    // The value-axis title block: the legend bar stands this far above the title, this long.
    static constexpr int kLegendGap = 8;
    static constexpr int kLegendLength = 60;
    // A row axis of one division labels both its ends when this much room is left between them.
    static constexpr int kEndLabelGap = 10;

    struct RowTickPlace {
        int row = 0;
        int x = 0;               // left edge, or right edge when alignRight
        bool alignRight = false; // the last row, at the end of an axis of one division
    };

    // The chart's state and the log it shows; both outlive this.
    ChartLabels(const ChartState& state, const Log* log);

    // The value-axis title and the note chosen and placed for graph index, once it is laid out.
    ChartFittedTexts fitted(int index) const;

    // Top left corners of the value-axis tick labels this graph draws (combined graphs share
    // one set of ticks: the first visible graph draws them).
    std::vector<QPoint> valueTickPlaces(int index) const;
    // The row-axis tick labels this graph draws, and the row-axis title's top left.
    std::vector<RowTickPlace> rowTickPlaces(int index) const;
    std::optional<QPoint> rowTitlePlace(int index) const;
    // Whether this graph draws its row axis and the note (combined graphs: the first one).
    bool drawsSharedParts(int index) const;

    // Every text rectangle the graph draws.
    std::vector<QRect> rects(int index) const;

private:
    void fitValueTitle(const ChartGraph& graph, ChartFittedTexts& texts) const;
    void fitNotShown(int index, const ChartGraph& graph, ChartFittedTexts& texts) const;
    std::pair<int, int> titleRoom(const ChartGraph& graph) const;
    int titleBottom(const ChartGraph& graph, int titleWidth) const;
    int sampleCount(const ChartGraph& graph) const;
    bool grouped() const;

    const ChartState& state_;
    const Log* log_;
};
