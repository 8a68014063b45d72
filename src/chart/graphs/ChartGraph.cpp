/*
 * Creates only the axes whose bits are set; the accessor of the other returns null.
 */
#include "chart/graphs/ChartGraph.h"

ChartGraph::ChartGraph(const QString& title, int axes) : title(title) {
    if (axes & ValueAxisBit)
        valueAxis_ = std::make_unique<ChartAxis>(ChartAxis::ValueAxis, this);
    if (axes & RowAxisBit)
        rowAxis_ = std::make_unique<ChartAxis>(ChartAxis::RowAxis, this);
}
