#pragma once

#include "chart/graphs/ChartGraph.h"

#include <QString>
#include <memory>
#include <vector>

// The graphs of a chart, graph i for channel i, and their order among the visible ones. After
// every change of visibility the visible graphs are numbered 0, 1, 2 ... and share the height
// equally. Like a span, a const list still hands out graphs to change: the layout writes its
// results into them.
class ChartGraphs {
public:
    // The new graph's channel and position are its index; the height shares of all graphs are
    // made equal again.
    ChartGraph* add(const QString& title, int axes);
    void clear() { graphs_.clear(); }

    int count() const { return int(graphs_.size()); }
    bool empty() const { return graphs_.empty(); }
    ChartGraph& operator[](int index) const { return *graphs_[size_t(index)]; }

    // False, and nothing changes, for an index out of range or a graph already hidden (shown).
    bool hide(int index);
    bool show(int index);
    // Sets the flag and numbers the visible graphs anew, whether the flag changed or not.
    void setVisible(int index, bool visible);

    // -1 when no graph is visible.
    int firstVisible() const;
    int lastVisible() const;
    int visibleCount() const;
    std::vector<int> visibleIndexes() const;

private:
    void renumberVisible();

    std::vector<std::unique_ptr<ChartGraph>> graphs_;
};
