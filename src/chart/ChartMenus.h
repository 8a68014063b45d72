#pragma once

#include <memory>

class Log;
class QMenu;
class QWidget;
struct ChartState;

// The chart's pop-up menus, in the chart's language. Every item carries its id as the action's
// data: graph index + 1 for a graph, graph count + 1 for "Zoom All".
class ChartMenus {
public:
    // On a graph: close or open each graph (by the log's shown flags), then zoom all.
    static std::unique_ptr<QMenu> graphMenu(const ChartState& state, const Log* log,
                                            QWidget* parent);
    // Off the graphs: open each hidden graph; none when every graph is shown.
    static std::unique_ptr<QMenu> hiddenGraphsMenu(const ChartState& state, QWidget* parent);
    static int zoomAllId(const ChartState& state);
};
