#pragma once

#include "logdata/values/DecimalValue.h"

#include <QStringList>
#include <optional>

class ChartGraph;

// The label of one row-axis tick: the channel's value at the row, the row, and the text lines
// shown under the tick (date, then time).
struct ChartRowLabel {
    DecimalValue value;
    int row = 0;
    QStringList lines;
};

// What the drawing asks of whoever holds the chart: the label of a row-axis tick.
class ChartRowLabeller {
public:
    virtual ~ChartRowLabeller() = default;

    // None when there is no current log or the row lies outside its statistics range.
    virtual std::optional<ChartRowLabel> rowLabel(const ChartGraph& graph, int row) const = 0;
};
