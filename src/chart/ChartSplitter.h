#pragma once

#include <vector>

// The height shares (per mille of the chart area) of stacked graphs when the splitter under
// one of them is dragged: the graphs above grow or shrink together, those below take the rest.
class ChartSplitter {
public:
    static constexpr int kEdgeRoom = 100; // pixels kept between a splitter and the area's edges
    static constexpr int kLeastShare = 100;
    static constexpr int kMostShareBelow = 900;

    // The splitter's y kept kEdgeRoom pixels inside the chart area.
    static int clampY(int y, int areaTop, int areaBottom);
    // The share above the splitter for its y: the part of the area height above it.
    static int shareAbove(int y, int areaTop, int areaHeight, int marginTop, int marginBottom);
    // New shares of the visible graphs (in order) for a drag of the splitter under graph k.
    static std::vector<int> dragShares(std::vector<int> shares, int k, int above);
};
