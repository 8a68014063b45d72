#pragma once

#include "logdata/values/DecimalValue.h"

#include <QFontMetrics>
#include <QSize>
#include <set>

class ChartAxis;
class ChartGraph;
class Log;
struct ChartState;

// Where everything of the chart goes: label sizes, plot rectangles of both modes, the axes'
// divisions from the room they get (scaled until the steps settle), frames, hit rectangles and
// the curve pictures. Runs on size changes, pans and zooms, never per paint.
class ChartLayout {
public:
    // Lays out the graphs of the state for its area and the log it shows (none: every graph is
    // hidden); both outlive this.
    ChartLayout(ChartState& state, const Log* log);

    // Combined mode first gives all value axes one view; then every graph twice.
    void layoutAll();
    void layoutGraph(int index);

    // The common view range of combined mode, starting from 999999 and -999999.
    static void shareValueView(ChartState& state);

private:
    bool canLayout(const ChartGraph& graph) const;
    void layoutPasses(int index);
    void buildCurve(int index);
    std::set<int> shareValueLabels();
    QSize commonValueLabelSize() const;
    void measureAxes(ChartGraph& graph);
    QSize valueLabelSize(const ChartGraph& graph) const;
    QSize rowLabelSize() const;
    static QSize titleSize(const ChartAxis& axis, const QFontMetrics& metrics);
    void placePlot(int index);
    void placeGroupedPlot(int index, ChartGraph& graph);
    void scaleAxes(ChartGraph& graph);
    void scaleValueAxis(ChartAxis& axis);
    void finish(ChartGraph& graph);
    int sampleCount(const ChartGraph& graph) const;

    ChartState& state_;
    const Log* log_;
    QFontMetrics labelMetrics_;
    QFontMetrics titleMetrics_;
    QFontMetrics verticalMetrics_;
    // Combined mode: the widest limits of all value axes, so that every axis gets the same ticks.
    bool combined_;
    DecimalValue commonLower_;
    DecimalValue commonUpper_;
};
