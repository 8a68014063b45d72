#pragma once

#include "ChartOwner.h"

class LogList;

// Row labels from the current log: the channel's value at the row, the row, and the row's
// date and time texts; none outside the statistics range.
class LogChartOwner : public ChartOwner {
public:
    explicit LogChartOwner(const LogList& logs) : logs_(logs) {}

    std::optional<ChartRowLabel> rowLabel(const ChartGraph& graph, int row) override;

private:
    const LogList& logs_;
};
