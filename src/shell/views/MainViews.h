#pragma once

#include <QObject>
#include <functional>

class ChartView;
class DataTable;
class Log;
class LogList;
class MainClientArea;
class MainMenus;
class MessageLine;
class PageTabs;
class QWidget;
class ViewsHost;

// The views of the current log: the data table, the pages and the chart, with the Graph menu's
// commands (the channel toggles, Show ALL, the chart's flags and modes, the time range). They
// are filled afresh for another log, grow with a live log and follow the statistics range.
class MainViews : public QObject {
    Q_OBJECT

public:
    // What the views are made of; window is the parent of the time range dialog.
    struct Panes {
        QWidget& window;
        LogList& logs;
        DataTable& table;
        PageTabs& tabs;
        ChartView& chart;
        MainMenus& menus;
        MainClientArea& client;
        MessageLine& messages;
    };

    MainViews(const Panes& panes, ViewsHost& host);

    // The Graph menu's commands this class runs.
    static bool handles(int commandId);
    void runCommand(int commandId);
    // The check marks of the flags the chart starts with.
    void markStartingFlags();

    // The views show the current log (or none) afresh.
    void refresh();
    // The same, after the rows of the live log were taken again from its start.
    void refreshFromStart();
    // The rows go, while the log they came from is parsed again.
    void clear();
    // New rows of the live log: the graphs keep their views, which only grow.
    void showGrownRows();
    void rebuildChart();
    // The current log's rows without its pages and chart, which follow in later passes of the
    // event loop.
    void showRowsThenPagesAndChart(Log& log);
    void refreshChannelMenus();
    void redrawRangeViews();

    // The chart's cursor on a row: the table selects it and the message line reads it out.
    void cursorRowChanged(int row);
    // Channel c shown or hidden: log, chart, both menus' check marks, table and pages.
    void toggleChannel(int channel);
    // A header click has flipped the channel's flag; the chart follows it.
    void followChannelFlag(int channel);
    void setCombineMode(int mode);

private:
    void finishRebuild();
    void growChart();
    void showAll();
    void toggleChartFlag(int commandId);
    void selectRange();
    void afterEvents(int generation, const std::function<void()>& work);

    Panes panes_;
    ViewsHost& host_;
    int viewGeneration_ = 0; // counts the logs shown, so a late chart build knows its log
};
