#pragma once

#include "chart/ChartFonts.h"
#include "chart/ChartPens.h"
#include "chart/graphs/ChartGraphs.h"

#include <QRect>

// What a chart shows and how, apart from the log itself: the graphs with everything the layout
// worked out for them, the combine mode, the display flags, the language, the read-out cursor,
// the pens and fonts and the area the graphs are laid out in. The chart widget holds one for the
// screen; the layout, the drawing, the cursor, the menus and the interaction all work on it, so
// that a page can be laid out and drawn from a state of its own.
struct ChartState {
    enum CombineMode { Combined = 0, Grouped = 1 };

    // The room between the widget's edges and the chart area, which the layout keeps again
    // inside the area.
    static constexpr int kPlotMarginLeft = 2;
    static constexpr int kPlotMarginTop = 0;
    static constexpr int kPlotMarginRight = 2;
    static constexpr int kPlotMarginBottom = 0;

    // Combined: all curves in one plot sharing a value range; grouped: each in its own band.
    int combineMode = Combined;
    bool showGrid = true;
    bool showStripes = false;
    bool showAlarmLines = true;
    int language = 1; // 0 English, 1 Chinese: the titles and the menus
    // The read-out cursor is off until the first click on a graph, then stays on.
    bool cursorShown = false;
    int cursorRow = 0;
    int currentGraph = 0; // hit by the last cursor click or row-axis double-click
    QRect area;
    ChartGraphs graphs;
    ChartPens pens = ChartPens::standard();
    ChartFonts fonts = ChartFonts::defaults();
};
