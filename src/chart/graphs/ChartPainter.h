#pragma once

#include "chart/axes/ChartLabels.h"

#include <QPoint>
#include <QStringList>

class ChartAxis;
class ChartGraph;
class ChartRowLabeller;
class Log;
class QPainter;
struct ChartState;

// Draws the graphs of a laid-out chart state with a painter, the same for the screen picture and
// for a page: per visible graph its value axis, its row axis and the curve picture made by the
// layout.
class ChartPainter {
public:
    // The row labeller names the row-axis ticks; without one they stay unlabelled. All three
    // outlive this.
    ChartPainter(const ChartState& state, const Log& log, const ChartRowLabeller* rowLabels,
                 QPainter& painter);

    void drawGraphs();

private:
    void drawGraph(int index);
    void drawValueAxis(int index, const ChartGraph& graph);
    void drawValueTitle(const ChartGraph& graph);
    void drawValueTicks(int index, const ChartGraph& graph);
    void drawRowAxis(int index, const ChartGraph& graph);
    void drawRowTicks(int index, const ChartGraph& graph);
    void drawCurve(const ChartGraph& graph);
    void drawNotShown(const ChartGraph& graph);
    void drawSingleSample(const ChartGraph& graph);
    void drawLines(QPoint topLeft, const QStringList& lines);
    void drawLinesRightAligned(QPoint topRight, const QStringList& lines);
    void drawTextAt(QPoint topLeft, const QString& text);
    int sampleCount(const ChartGraph& graph) const;

    const ChartState& state_;
    const Log& log_;
    const ChartRowLabeller* rowLabels_;
    ChartLabels labels_;
    QPainter& painter_;
};
