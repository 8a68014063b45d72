#include "LogRowLabeller.h"

#include "ChartGraph.h"
#include "logdata/LogList.h"

std::optional<ChartRowLabel> LogRowLabeller::rowLabel(const ChartGraph& graph, int row) const {
    const KVFile* log = logs_.current();
    if (!log || row < log->rangeStart() || row > log->effectiveRangeEnd() || row >= log->rowCount())
        return std::nullopt;
    ChartRowLabel label;
    if (graph.channel >= 0 && graph.channel < KVFile::kMaxChannels)
        label.value = log->channel(graph.channel).sample(row).value;
    label.row = row;
    label.lines = {log->rows().text(row, LogData::kDate), log->rows().text(row, LogData::kTime)};
    return label;
}
