#pragma once

#include <QPoint>
#include <QStringList>

class CChart;
class ChartAxis;
class ChartGraph;
class KVFile;
class QPainter;

// Draws the graphs of a chart with a painter, the same for the screen picture and for a page:
// per visible graph its value axis, its row axis and the curve picture made by the layout.
class ChartPainter {
public:
    ChartPainter(const CChart& chart, const KVFile& log, QPainter& painter);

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

    const CChart& chart_;
    const KVFile& log_;
    QPainter& painter_;
};
