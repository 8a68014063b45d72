#pragma once

#include "chart/ChartInteraction.h"
#include "chart/ChartState.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

class ChartRowLabeller;
class Log;
class LogList;

// The chart view of the current log: one graph per channel, either all in one plot sharing a
// value range (combined) or each in its own band (grouped), with alarm limits, grid and stripes.
// The chart owns its state (ChartState) and the interaction, lays the state out, draws it through
// ChartPainter and tells the window what happened by its signals. The screen shows a cached
// picture of the chart with the read-out cursor over it; the picture is drawn again only after a
// layout or a change of the display flags. Printing goes through the same draw().
class ChartView : public QWidget, private ChartInteraction::Chart {
    Q_OBJECT

public:
    // The chart reads the current log of logs; the labeller names the row-axis ticks. Both
    // outlive the chart.
    ChartView(const LogList& logs, const ChartRowLabeller* rowLabels, QWidget* parent = nullptr);
    ~ChartView() override;

    const ChartState& state() const { return state_; }
    const Log* currentLog() const override;

    // Graph i shows channel i; the height shares of all graphs are made equal again.
    ChartGraph* addGraph(const QString& title, int axes);
    static void setAxisTitle(ChartAxis* axis, const QString& text);
    void hideGraph(int index);
    void showGraph(int index) override;
    void setCombineMode(int mode);
    void removeAllGraphs();

    void setShowGrid(bool on);
    void setShowStripes(bool on);
    void setShowAlarmLines(bool on);
    // Sets the language index and gives every graph its titles in that language.
    void setLanguage(int lang);
    void setFonts(const ChartFonts& fonts);

    // The graphs of the current log's channels, created afresh when rebuilding, else their
    // ranges brought up to the data; then the chart is laid out.
    void buildGraphs(bool rebuild);
    // The chart area from the widget's size, then every graph laid out.
    void layoutChart() override;
    // Every graph laid out for an area of a page (printing); layoutChart() restores the screen.
    void layoutChartIn(const QRect& area);
    // One graph laid out again after its view changed.
    void layoutGraph(int index) override;
    // The whole chart, for the screen picture and for a printer or a page.
    void draw(QPainter& painter, bool printing) const;

    // The read-out cursor on a row of the statistics range: the window hears of it and only the
    // cursor lines are painted again.
    void setCursorRow(int row) override;
    ChartInteraction& interaction() { return *interaction_; }

signals:
    // The read-out cursor is on a new row. The window selects that row in its table, whose
    // selection may set the row back; that second change is not told again.
    void cursorRowChanged(int row);
    // A row axis was double-clicked: the window opens the time range dialog. Sent once the
    // chart's own event is handled, since the dialog may build the graphs anew.
    void timeRangeDialogWanted();
    // A menu closed or opened a graph: the window shows or hides the channel everywhere (for a
    // hidden graph the menu opened, the chart shows it first).
    void channelToggleWanted(int channel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The cached picture is drawn anew at the next paint.
    void redraw() override;
    // Both views of a graph back to their full ranges.
    void resetGraphView(int index) override;
    void wantRangeDialog() override { emit timeRangeDialogWanted(); }
    void wantChannelToggled(int channel) override { emit channelToggleWanted(channel); }

    void buildGraph(const Log& log, int channel, bool rebuild);
    void setGraphTitles(ChartGraph& graph, const Log& log) const;
    void placeCursorPoints();
    void renderPicture();

    ChartState state_;
    const QColor background_{255, 255, 255};
    // Presses, drags and the last context menu.
    std::unique_ptr<ChartInteraction> interaction_;
    bool notifyingCursor_ = false;

    const LogList& logs_;
    const ChartRowLabeller* rowLabels_;
    QPixmap picture_;
    bool pictureValid_ = false;
};
