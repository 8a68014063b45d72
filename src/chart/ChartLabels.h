#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class CChart;
class ChartGraph;

// Where the texts of a graph go, for the painter and for whoever checks that no two graphs'
// texts meet. The layout fits the value-axis title and the cannot-be-drawn note into the graph's
// room (its band when grouped; when combined, its share of the value axis, the titles standing
// one above the other); the tick labels follow the axes' divisions.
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

    // Chooses and places the value-axis title and the note for graph index, once it is laid out.
    static void fit(const CChart& chart, int index);

    // Top left corners of the value-axis tick labels this graph draws (combined graphs share
    // one set of ticks: the first visible graph draws them).
    static std::vector<QPoint> valueTickPlaces(const CChart& chart, int index);
    // The row-axis tick labels this graph draws, and the row-axis title's top left.
    static std::vector<RowTickPlace> rowTickPlaces(const CChart& chart, int index);
    static std::optional<QPoint> rowTitlePlace(const CChart& chart, int index);
    // Whether this graph draws its row axis and the note (combined graphs: the first one).
    static bool drawsSharedParts(const CChart& chart, int index);

    // Every text rectangle the graph draws.
    static std::vector<QRect> rects(const CChart& chart, int index);

private:
    static void fitValueTitle(const CChart& chart, ChartGraph& graph);
    static void fitNotShown(const CChart& chart, int index, ChartGraph& graph);
    static std::pair<int, int> titleRoom(const CChart& chart, const ChartGraph& graph);
    static int titleBottom(const CChart& chart, const ChartGraph& graph, int titleWidth);
    static int sampleCount(const CChart& chart, const ChartGraph& graph);
};
