/*
 * Keeps the graphs in channel order, with the position and height share that follow from which are
 * visible. hide and show check the index and the present flag, then go through setVisible, which
 * checks nothing itself. A hidden graph keeps its last position and share until it is shown again.
 */
#include "chart/graphs/ChartGraphs.h"

ChartGraph* ChartGraphs::add(const QString& title, int axes) {
    const int index = count();
    auto graph = std::make_unique<ChartGraph>(title, axes);
    graph->channel = index;
    graph->position = index;
    const int total = index + 1;
    graph->heightShare = 1000 / total;
    // Whole-number division loses a little each time: four graphs end with shares of 249, 249, 249
    // and 250, so the sum may fall short of 1000.
    for (auto& earlier : graphs_)
        earlier->heightShare = earlier->heightShare * (total - 1) / total;
    graphs_.push_back(std::move(graph));
    return graphs_.back().get();
}

bool ChartGraphs::hide(int index) {
    if (index < 0 || index >= count() || !graphs_[size_t(index)]->visible)
        return false;
    setVisible(index, false);
    return true;
}

bool ChartGraphs::show(int index) {
    if (index < 0 || index >= count() || graphs_[size_t(index)]->visible)
        return false;
    setVisible(index, true);
    return true;
}

void ChartGraphs::setVisible(int index, bool visible) {
    graphs_[size_t(index)]->visible = visible;
    renumberVisible();
}

void ChartGraphs::renumberVisible() {
    int visible = 0;
    for (auto& graph : graphs_)
        if (graph->visible)
            graph->position = visible++;
    // With no visible graph the test below never passes, so there is no division by zero.
    for (auto& graph : graphs_)
        if (graph->visible)
            graph->heightShare = 1000 / visible;
}

int ChartGraphs::firstVisible() const {
    for (int i = 0; i < count(); ++i)
        if (graphs_[size_t(i)]->visible)
            return i;
    return -1;
}

int ChartGraphs::lastVisible() const {
    for (int i = count() - 1; i >= 0; --i)
        if (graphs_[size_t(i)]->visible)
            return i;
    return -1;
}

int ChartGraphs::visibleCount() const {
    int visible = 0;
    for (const auto& graph : graphs_)
        visible += graph->visible;
    return visible;
}

std::vector<int> ChartGraphs::visibleIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (graphs_[size_t(i)]->visible)
            out.push_back(i);
    return out;
}
