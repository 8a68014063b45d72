/*
 * Builds the label of a row-axis tick from the current log, giving none for a row outside the log
 * or its statistics range; a channel out of bounds only leaves the value at its default.
 */
#include "chart/axes/LogRowLabeller.h"

#include "chart/graphs/ChartGraph.h"
#include "logdata/record/LogList.h"

std::optional<ChartRowLabel> LogRowLabeller::rowLabel(const ChartGraph& graph, int row) const {
    const Log* log = logs_.current();
    if (!log || row < log->rangeStart() || row > log->effectiveRangeEnd() || row >= log->rowCount())
        return std::nullopt;
    ChartRowLabel label;
    if (graph.channel >= 0 && graph.channel < Log::kMaxChannels)
        label.value = log->channel(graph.channel).sample(row).value;
    label.row = row;
    label.lines = {log->rows().text(row, LogRow::kDate), log->rows().text(row, LogRow::kTime)};
    return label;
}
