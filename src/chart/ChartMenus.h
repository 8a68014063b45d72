#pragma once

#include <memory>

class CChart;
class QMenu;
class QWidget;

// The chart's pop-up menus, in the chart's language. Every item carries its id as the action's
// data: graph index + 1 for a graph, graph count + 1 for "Zoom All".
class ChartMenus {
public:
    // On a graph: close or open each graph, then zoom all.
    static std::unique_ptr<QMenu> graphMenu(const CChart& chart, QWidget* parent);
    // Off the graphs: open each hidden graph; none when every graph is shown.
    static std::unique_ptr<QMenu> hiddenGraphsMenu(const CChart& chart, QWidget* parent);
    static int zoomAllId(const CChart& chart);
};
