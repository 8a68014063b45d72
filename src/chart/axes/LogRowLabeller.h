#pragma once

#include "chart/axes/ChartRowLabeller.h"

class LogList;

// Row labels from the current log: the channel's value at the row, the row, and the row's
// date and time texts; none outside the statistics range.
class LogRowLabeller : public ChartRowLabeller {
public:
    explicit LogRowLabeller(const LogList& logs) : logs_(logs) {}

    std::optional<ChartRowLabel> rowLabel(const ChartGraph& graph, int row) const override;

private:
    const LogList& logs_;
};
