#include "shell/views/MainViews.h"

#include "chart/ChartView.h"
#include "chart/dialog/TimeRangeDialog.h"
#include "chart/graphs/ChartGraph.h"
#include "logdata/model/ModelTable.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "shell/pages/PageTabs.h"
#include "shell/table/DataTable.h"
#include "shell/views/ViewsHost.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"
#include "shell/window/MainMenus.h"
#include "shell/window/MessageLine.h"

#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <array>

using namespace CommandId;

namespace {
constexpr std::array kViewCommands{ID_SHOW_ALL,        ID_SHOW_GRID,       ID_SHOW_STRIPE,
                                   ID_SHOW_ALARM_LINE, ID_COMBINING_GRAPH, ID_GROUPING_GRAPH,
                                   ID_SELECT_RANGE};

bool isChannelCommand(int id) {
    return id >= ID_CHANNEL_0 && id < ID_CHANNEL_0 + kChannelCommands;
}
} // namespace

MainViews::MainViews(const Panes& panes, ViewsHost& host) : panes_(panes), host_(host) {}

bool MainViews::handles(int id) {
    return isChannelCommand(id) || std::ranges::find(kViewCommands, id) != kViewCommands.end();
}

void MainViews::runCommand(int id) {
    if (isChannelCommand(id)) {
        toggleChannel(id - ID_CHANNEL_0);
        return;
    }
    if (id == ID_SHOW_ALL)
        showAll();
    else if (id == ID_SHOW_GRID || id == ID_SHOW_STRIPE || id == ID_SHOW_ALARM_LINE)
        toggleChartFlag(id);
    else if (id == ID_COMBINING_GRAPH || id == ID_GROUPING_GRAPH)
        setCombineMode(id == ID_COMBINING_GRAPH ? ChartState::Combined : ChartState::Grouped);
    else if (id == ID_SELECT_RANGE)
        selectRange();
}

void MainViews::markStartingFlags() {
    panes_.menus.setChecked(ID_SHOW_GRID, true);
    panes_.menus.setChecked(ID_SHOW_ALARM_LINE, true);
    setCombineMode(ChartState::Grouped);
}

void MainViews::clear() {
    Log* log = panes_.logs.current();
    if (!log)
        return;
    panes_.messages.showNumber(MessageLine::RemovingData);
    panes_.client.progressBar()->setValue(0);
    panes_.client.showProgress(true);
    log->clearRowsAndSamples();
    panes_.table.clearTable();
    host_.chartRowsChanged();
}

void MainViews::refresh() {
    ++viewGeneration_; // a chart still to be built for an earlier log is not built
    panes_.table.fill(panes_.logs.current());
    rebuildChart();
    panes_.tabs.refreshPages();
    refreshChannelMenus();
    host_.viewsRefreshed();
}

void MainViews::refreshFromStart() {
    panes_.table.clearTable();
    refresh();
}

void MainViews::showGrownRows() {
    panes_.logs.current()->computeStatistics();
    panes_.table.updateRowCount();
    growChart();
    panes_.tabs.refreshPages();
}

// The views show the log's rows again: the progress bar goes and the message line says so.
void MainViews::finishRebuild() {
    panes_.client.showProgress(false);
    panes_.messages.showNumber(host_.isLoggerLogging() ? MessageLine::DeviceLogging
                                                       : MessageLine::WaveFinished);
}

void MainViews::refreshChannelMenus() {
    std::array<QStringList, 2> names;
    const Log* log = panes_.logs.current();
    const ModelRow* model = log ? log->modelRow() : nullptr;
    if (model) {
        for (int c = 0; c < log->modelChannelCount(); ++c) {
            names[0].append(model->channelName(c, Language::kEnglish));
            names[1].append(model->channelName(c, Language::kChinese));
        }
    }
    panes_.menus.setChannelItems(names);
    for (int c = 0; log && c < int(names[0].size()); ++c)
        panes_.menus.setChecked(ID_CHANNEL_0 + c, log->shownFlag(c));
}

void MainViews::redrawRangeViews() {
    panes_.table.redraw();
    rebuildChart();
    panes_.tabs.refreshPages();
}

// The graphs made afresh for the current log (or none without one). The rebuild puts the
// chart's cursor on the range's first row, and the message line tells of the new wave; a log
// that is not loaded (being read, or failed) leaves the message that tells why.
void MainViews::rebuildChart() {
    const Log* log = panes_.logs.current();
    const bool loaded = log && log->isLoaded();
    if (loaded)
        panes_.messages.showNumber(MessageLine::CreatingWave);
    panes_.chart.buildGraphs(true);
    panes_.chart.update();
    host_.chartRowsChanged();
    panes_.messages.setReadoutRow(panes_.chart.state().cursorRow);
    if (loaded)
        finishRebuild();
    else if (!log)
        panes_.messages.forgetLogMessage();
}

void MainViews::growChart() {
    panes_.chart.buildGraphs(false);
    panes_.chart.update();
    host_.chartRowsChanged();
}

// The pages and the chart of a large log take long each (the pages 0.6 s, the chart about as
// long again, for a file of 1 GB): made in later passes of the event loop, so that the window
// paints and answers in between.
void MainViews::showRowsThenPagesAndChart(Log& log) {
    log.computeStatistics();
    panes_.table.fill(&log);
    refreshChannelMenus();
    const int generation = ++viewGeneration_;
    afterEvents(generation, [this, generation] {
        panes_.tabs.refreshPages();
        afterEvents(generation, [this] { rebuildChart(); });
    });
}

// Runs work once the events waiting now have been handled, unless another log has been shown
// meanwhile. A timer of 0 ms would be a posted call, taken before the input and paints that
// wait; one of 1 ms is a timer, taken after them.
void MainViews::afterEvents(int generation, const std::function<void()>& work) {
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, generation, work] {
        if (generation == viewGeneration_)
            work();
    });
}

void MainViews::cursorRowChanged(int row) {
    panes_.messages.setReadoutRow(row);
    panes_.table.select(row);
    panes_.messages.showNumber(MessageLine::CurrentData);
}

void MainViews::toggleChannel(int channel) {
    Log* log = panes_.logs.current();
    if (!log || channel < 0 || channel >= log->modelChannelCount())
        return;
    const bool shown = !log->shownFlag(channel);
    log->setShown(channel, shown);
    if (shown)
        panes_.chart.showGraph(channel);
    else
        panes_.chart.hideGraph(channel);
    panes_.menus.setChecked(ID_CHANNEL_0 + channel, shown);
    panes_.table.redraw();
    panes_.tabs.refreshPages();
    panes_.messages.refreshReadout();
}

// The menu's check marks stay as they are.
void MainViews::followChannelFlag(int channel) {
    const Log* log = panes_.logs.current();
    if (log && log->shownFlag(channel))
        panes_.chart.showGraph(channel);
    else
        panes_.chart.hideGraph(channel);
    panes_.tabs.refreshPages();
    panes_.messages.refreshReadout();
}

void MainViews::showAll() {
    Log* log = panes_.logs.current();
    if (!log)
        return;
    log->setWholeRange(); // a live log's new rows come inside it
    const int graphs = panes_.chart.state().graphs.count();
    for (int c = 0; c < graphs; ++c) {
        panes_.chart.showGraph(c);
        log->setShown(c, true);
        panes_.menus.setChecked(ID_CHANNEL_0 + c, true);
    }
    for (int c = graphs; c < log->channelCount(); ++c)
        log->setShown(c, true);
    rebuildChart();
    panes_.tabs.refreshPages();
    panes_.table.redraw();
}

// The chart's flag is the state: a checkable item has flipped its own mark before the command
// arrives, the other menu's has not, so the marks cannot tell.
void MainViews::toggleChartFlag(int id) {
    ChartView& chart = panes_.chart;
    const ChartState& state = chart.state();
    bool on = false;
    if (id == ID_SHOW_GRID)
        chart.setShowGrid(on = !state.showGrid);
    else if (id == ID_SHOW_STRIPE)
        chart.setShowStripes(on = !state.showStripes);
    else
        chart.setShowAlarmLines(on = !state.showAlarmLines);
    panes_.menus.setChecked(id, on);
}

void MainViews::setCombineMode(int mode) {
    panes_.menus.setChecked(ID_COMBINING_GRAPH, mode == ChartState::Combined);
    panes_.menus.setChecked(ID_GROUPING_GRAPH, mode == ChartState::Grouped);
    panes_.chart.setCombineMode(mode);
}

void MainViews::selectRange() {
    Log* log = panes_.logs.current();
    if (!log)
        return;
    const ChartGraphs& graphs = panes_.chart.state().graphs;
    QStringList titles;
    for (int i = 0; i < graphs.count(); ++i)
        titles.append(graphs[i].title);
    const int current = panes_.chart.state().currentGraph;
    const bool hasGraph = current >= 0 && current < graphs.count() && graphs[current].rowAxis();
    const int divisions = hasGraph ? graphs[current].rowAxis()->scale.divisions : 0;
    TimeRangeDialog dialog(*log, titles, current, divisions, &panes_.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    rebuildChart();
    panes_.tabs.refreshPages();
    panes_.table.redraw();
}
