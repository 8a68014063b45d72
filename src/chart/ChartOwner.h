#pragma once

#include "logdata/DecimalValue.h"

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

// What the chart asks of the window that holds it: row labels for the ticks, and the calls the
// interaction makes toward the main window (the range dialog, the table's row, channel toggles).
class ChartOwner {
public:
    virtual ~ChartOwner() = default;

    // None when there is no current log or the row lies outside its statistics range.
    virtual std::optional<ChartRowLabel> rowLabel(const ChartGraph& graph, int row) = 0;
    virtual void openRangeDialog() {}
    virtual void cursorRowChanged(int /*row*/) {}
    virtual void toggleChannel(int /*channel*/) {}
};
