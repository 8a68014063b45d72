#include "ChartPainter.h"

#include "CChart.h"
#include "ChartOwner.h"
#include "logdata/KVFile.h"
#include "logdata/TextTables.h"

#include <QPainter>

namespace {

int widthOf(const QRect& rect) {
    return rect.right() - rect.left();
}

int heightOf(const QRect& rect) {
    return rect.bottom() - rect.top();
}

} // namespace

ChartPainter::ChartPainter(const CChart& chart, const KVFile& log, QPainter& painter)
    : chart_(chart), log_(log), painter_(painter) {}

void ChartPainter::drawGraphs() {
    for (int i = 0; i < chart_.graphCount(); ++i)
        if (chart_.graph(i)->visible && chart_.graph(i)->hasBothAxes())
            drawGraph(i);
}

int ChartPainter::sampleCount(const ChartGraph& graph) const {
    if (graph.channel < 0 || graph.channel >= KVFile::kMaxChannels)
        return 0;
    return log_.channel(graph.channel).count();
}

void ChartPainter::drawGraph(int index) {
    const ChartGraph& graph = *chart_.graph(index);
    drawValueAxis(index, graph);
    if (chart_.combineMode() == CChart::Grouped || index == chart_.firstVisibleGraph())
        drawRowAxis(graph);
    drawCurve(graph);
}

void ChartPainter::drawTextAt(QPoint topLeft, const QString& text) {
    painter_.drawText(QPoint(topLeft.x(), topLeft.y() + painter_.fontMetrics().ascent()), text);
}

void ChartPainter::drawLines(QPoint topLeft, const QStringList& lines) {
    for (const QString& line : lines) {
        drawTextAt(topLeft, line);
        topLeft.ry() += painter_.fontMetrics().height();
    }
}

void ChartPainter::drawValueAxis(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.valueAxis();
    drawValueTitle(graph);
    drawValueTicks(index, graph);
    const QRect& hit = axis.hitRect;
    const QPoint tip(hit.right(), hit.top());
    painter_.setPen(chart_.pens().axis);
    painter_.drawLine(QPoint(hit.right(), hit.bottom()), tip);
    painter_.drawLine(tip, tip + QPoint(-4, 8));
    painter_.drawLine(tip, tip + QPoint(4, 8));
}

void ChartPainter::drawValueTitle(const ChartGraph& graph) {
    const ChartAxis& axis = *graph.valueAxis();
    const QRect& hit = axis.hitRect;
    const int x = hit.left() - axis.titleHeight - 5;
    const int y = chart_.combineMode() == CChart::Grouped
                      ? hit.bottom() - (heightOf(hit) - axis.titleWidth - 68) / 2
                      : hit.bottom() - heightOf(hit) * graph.position / chart_.graphCount();
    if (axis.titleWidth + graph.plotRect.top() >= y)
        return;
    painter_.save();
    painter_.setFont(chart_.fonts().verticalTitle);
    painter_.setPen(chart_.pens().axis);
    painter_.translate(x, y);
    painter_.rotate(-90);
    drawLines(QPoint(0, 0), axis.title);
    painter_.restore();
    painter_.setPen(chart_.pens().curves[graph.channel % CChart::kChannelColours]);
    const int barX = x + axis.titleHeight / 2;
    for (const int lineX : {barX, barX + 2})
        painter_.drawLine(lineX, y - axis.titleWidth - 8, lineX, y - axis.titleWidth - 68);
}

void ChartPainter::drawValueTicks(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.valueAxis();
    const QRect& hit = axis.hitRect;
    const QRect& frame = graph.frameRect;
    const int samples = sampleCount(graph);
    painter_.setPen(chart_.pens().axis);
    if (samples == 1) {
        drawTextAt(QPoint(hit.left(), (hit.top() + hit.bottom()) / 2),
                   log_.channel(graph.channel).sample(0).value.toString());
        return;
    }
    if (samples < 2 || axis.scale.divisions == 0)
        return;
    const bool grid = chart_.showGrid() && (chart_.combineMode() == CChart::Grouped ||
                                            index == chart_.firstVisibleGraph());
    const int pixels = axis.pixelsPerDivision;
    // Tick values add up in single precision, as the labels always have.
    float tick = float(axis.scale.origin.toDouble());
    const float step = float(axis.scale.step.toDouble());
    for (int f = 0; f <= axis.scale.divisions; ++f, tick += step) {
        const int y = hit.bottom() - f * pixels;
        painter_.setPen(chart_.pens().axis);
        drawTextAt(QPoint(hit.left(), y - axis.labelHeight / 4), axis.labelText(tick));
        if (f == 0 || !grid)
            continue;
        painter_.setPen(chart_.pens().grid);
        painter_.drawLine(frame.left(), y, frame.right(), y);
        if (f % 2 == 0 && chart_.showStripes())
            painter_.fillRect(
                QRect(QPoint(frame.left(), y + 1), QPoint(frame.right(), y + pixels - 1)),
                chart_.pens().stripes);
    }
}

void ChartPainter::drawRowAxis(const ChartGraph& graph) {
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& hit = axis.hitRect;
    const int titleX = hit.left() + (widthOf(hit) - axis.titleWidth) / 2;
    painter_.setPen(chart_.pens().axis);
    if (titleX < hit.right() - axis.titleWidth) {
        painter_.save();
        painter_.setFont(chart_.fonts().title);
        drawLines(QPoint(titleX, hit.bottom()), axis.title);
        painter_.restore();
    }
    drawRowTicks(graph);
    const QPoint tip(hit.right(), hit.top());
    painter_.setPen(chart_.pens().axis);
    painter_.drawLine(QPoint(hit.left(), hit.top()), tip);
    painter_.drawLine(tip, tip + QPoint(-8, -4));
    painter_.drawLine(tip, tip + QPoint(-8, 4));
}

void ChartPainter::drawRowTicks(const ChartGraph& graph) {
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& frame = graph.frameRect;
    ChartOwner* owner = chart_.owner();
    const int samples = sampleCount(graph);
    if (samples == 1) {
        const int first = log_.channel(graph.channel).nextValidFrom(log_.rangeStart());
        const QRect& hit = axis.hitRect;
        if (auto label = owner ? owner->rowLabel(graph, first) : std::nullopt)
            drawLines(QPoint(hit.left() + widthOf(hit) / 3, frame.bottom() + axis.tickGap),
                      label->lines);
        return;
    }
    if (samples < 2)
        return;
    for (int t = 0; t <= axis.scale.divisions; ++t) {
        const int x = frame.left() + t * axis.pixelsPerDivision;
        if (t < axis.scale.divisions && owner) {
            const int row = (DecimalValue(t) * axis.scale.step + axis.scale.origin).toInt32();
            painter_.setPen(chart_.pens().axis);
            if (auto label = owner->rowLabel(graph, row))
                drawLines(QPoint(x, frame.bottom() + axis.tickGap), label->lines);
        }
        if (t > 0 && chart_.showGrid()) {
            painter_.setPen(chart_.pens().grid);
            painter_.drawLine(x, frame.bottom(), x, frame.top());
        }
    }
}

void ChartPainter::drawCurve(const ChartGraph& graph) {
    const int samples = sampleCount(graph);
    if (samples == 1) {
        drawSingleSample(graph);
        return;
    }
    if (samples == 0)
        return;
    const QRect& frame = graph.frameRect;
    if (graph.valueAxis()->scale.divisions == 0) {
        painter_.save();
        painter_.setFont(chart_.fonts().notShown);
        painter_.setPen(chart_.pens().axis);
        drawTextAt(QPoint(frame.left() + 5, frame.bottom() - 30),
                   text(Text::NotShowGraph, chart_.language()));
        painter_.restore();
        return;
    }
    const ChartCurvePicture& curve = graph.curve;
    if (chart_.showAlarmLines()) {
        painter_.setPen(chart_.pens().alarmLine);
        for (const std::optional<int>& y : {curve.highLineY, curve.lowLineY})
            if (y)
                painter_.drawLine(frame.left(), *y, frame.right(), *y);
    }
    painter_.setPen(chart_.pens().alarmCurve);
    for (const std::vector<QLine>* band : {&curve.high, &curve.low})
        painter_.drawLines(band->data(), int(band->size()));
    painter_.setPen(chart_.pens().curves[graph.channel % CChart::kChannelColours]);
    painter_.drawLines(curve.normal.data(), int(curve.normal.size()));
}

void ChartPainter::drawSingleSample(const ChartGraph& graph) {
    const QRect& frame = graph.frameRect;
    const QPoint marker(frame.left() + widthOf(frame) / 3, (frame.top() + frame.bottom()) / 2);
    painter_.setPen(chart_.pens().marker);
    painter_.drawPoint(marker);
    painter_.setPen(chart_.pens().grid);
    painter_.drawLine(marker, QPoint(frame.left(), marker.y()));
    painter_.drawLine(marker, QPoint(marker.x(), frame.bottom()));
}
