/*
 * Paints the laid-out graphs, taking rectangles, fitted texts and curve lines from the layout and
 * tick places from ChartLabels. Each graph gets its value axis, then the row axis if it draws the
 * shared parts, then its curve on top. The number of samples decides the form: none draws no
 * curve, one draws a marker with its value as label, two or more draw grid and curve. Drawing
 * methods set the pen they need, while a changed font is put back with save and restore, since the
 * text helpers measure with the painter's current font.
 */
#include "chart/graphs/ChartPainter.h"

#include "chart/ChartState.h"
#include "chart/axes/ChartRowLabeller.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QPainter>

namespace {

int widthOf(const QRect& rect) {
    return rect.right() - rect.left();
}

} // namespace

// rowLabels may be null; the row axis is then drawn without tick labels.
ChartPainter::ChartPainter(const ChartState& state, const Log& log,
                           const ChartRowLabeller* rowLabels, QPainter& painter)
    : state_(state), log_(log), rowLabels_(rowLabels), labels_(state, &log), painter_(painter) {}

// Graphs lacking an axis are skipped here, because the methods below use both axes without a
// check.
void ChartPainter::drawGraphs() {
    for (int i = 0; i < state_.graphs.count(); ++i)
        if (state_.graphs[i].visible && state_.graphs[i].hasBothAxes())
            drawGraph(i);
}

// A channel outside the log counts as having no samples, which keeps the callers from reading it.
int ChartPainter::sampleCount(const ChartGraph& graph) const {
    if (graph.channel < 0 || graph.channel >= Log::kMaxChannels)
        return 0;
    return log_.channel(graph.channel).count();
}

void ChartPainter::drawGraph(int index) {
    const ChartGraph& graph = state_.graphs[index];
    drawValueAxis(index, graph);
    // Combined graphs lie on top of each other, so a grid or stripes drawn again by a later graph
    // would cover the curves of the earlier ones.
    if (labels_.drawsSharedParts(index))
        drawRowAxis(index, graph);
    drawCurve(graph);
}

void ChartPainter::drawTextAt(QPoint topLeft, const QString& text) {
    // drawText takes the baseline, not the top: with an ascent of 11, text whose top is at 100 is
    // drawn at 111.
    painter_.drawText(QPoint(topLeft.x(), topLeft.y() + painter_.fontMetrics().ascent()), text);
}

void ChartPainter::drawLines(QPoint topLeft, const QStringList& lines) {
    for (const QString& line : lines) {
        drawTextAt(topLeft, line);
        topLeft.ry() += painter_.fontMetrics().height();
    }
}

void ChartPainter::drawLinesRightAligned(QPoint topRight, const QStringList& lines) {
    for (const QString& line : lines) {
        // The + 1 lets the text end on the given column itself: right edge 200 and width 40 start
        // it at 161, so it fills 161 to 200.
        drawTextAt(
            QPoint(topRight.x() + 1 - painter_.fontMetrics().horizontalAdvance(line), topRight.y()),
            line);
        topRight.ry() += painter_.fontMetrics().height();
    }
}

void ChartPainter::drawValueAxis(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.valueAxis();
    drawValueTitle(graph);
    drawValueTicks(index, graph);
    const QRect& hit = axis.hitRect;
    // The hit rectangle's right side serves as the axis line, with the arrowhead at its upper end.
    const QPoint tip(hit.right(), hit.top());
    painter_.setPen(state_.pens.axis);
    painter_.drawLine(QPoint(hit.right(), hit.bottom()), tip);
    painter_.drawLine(tip, tip + QPoint(-4, 8));
    painter_.drawLine(tip, tip + QPoint(4, 8));
}

// The title and its legend bar as the layout fitted them into the graph's room.
void ChartPainter::drawValueTitle(const ChartGraph& graph) {
    const ChartFittedTexts& texts = graph.texts;
    if (texts.valueTitle.isEmpty())
        return;
    painter_.save();
    painter_.setFont(texts.smallValueTitle ? state_.fonts.label : state_.fonts.verticalTitle);
    painter_.setPen(state_.pens.axis);
    // Move first, then turn: the other way round the move itself would be turned. Afterwards x
    // runs up the screen and y to the right, so further title lines stand to the right of the
    // first.
    painter_.translate(texts.valueTitleStart);
    painter_.rotate(-90);
    drawLines(QPoint(0, 0), texts.valueTitle);
    // The legend rectangle is in unturned chart coordinates, so the turn has to be undone before
    // its bar is drawn.
    painter_.restore();
    // The same colour as the normal part of the curve in drawCurve; channels beyond the number of
    // colours start again from the first.
    painter_.setPen(state_.pens.curves[graph.channel % ChartPens::kChannelColours]);
    const QRect& legend = texts.legendRect;
    for (const int lineX : {legend.left() + 1, legend.left() + 3})
        painter_.drawLine(lineX, legend.bottom(), lineX, legend.top());
}

// Combined graphs share one set of ticks, which the first visible graph draws.
void ChartPainter::drawValueTicks(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.valueAxis();
    const QRect& hit = axis.hitRect;
    const QRect& frame = graph.frameRect;
    const int samples = sampleCount(graph);
    const std::vector<QPoint> places = labels_.valueTickPlaces(index);
    painter_.setPen(state_.pens.axis);
    if (samples == 1) {
        // Every place gets the sample's own text, and there is no grid, as a single value has no
        // scale.
        for (const QPoint& place : places)
            drawTextAt(place, log_.channel(graph.channel).sample(0).value.toString());
        return;
    }
    // Each label is the single-precision running sum of the steps, not origin + f x step: after
    // many ticks of a step like 0.1 the label shows that sum's rounding.
    float tick = float(axis.scale.origin.toDouble());
    const float step = float(axis.scale.step.toDouble());
    // A label's value follows only from its turn in the list, so the places have to run from the
    // origin upwards without gaps.
    for (const QPoint& place : places) {
        drawTextAt(place, axis.labelText(tick));
        tick += step;
    }
    const bool grid = state_.showGrid && labels_.drawsSharedParts(index);
    if (samples < 2 || axis.scale.divisions == 0 || !grid)
        return;
    const int pixels = axis.pixelsPerDivision;
    for (int f = 1; f <= axis.scale.divisions; ++f) {
        const int y = hit.bottom() - f * pixels;
        painter_.setPen(state_.pens.grid);
        painter_.drawLine(frame.left(), y, frame.right(), y);
        if (f % 2 == 0 && state_.showStripes)
            painter_.fillRect(
                QRect(QPoint(frame.left(), y + 1), QPoint(frame.right(), y + pixels - 1)),
                state_.pens.stripes);
    }
}

void ChartPainter::drawRowAxis(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& hit = axis.hitRect;
    painter_.setPen(state_.pens.axis);
    if (const std::optional<QPoint> title = labels_.rowTitlePlace(index)) {
        painter_.save();
        painter_.setFont(state_.fonts.title);
        drawLines(*title, axis.title);
        // The title font must be gone before drawRowTicks, whose labels are spaced and
        // right-aligned by the current font.
        painter_.restore();
    }
    drawRowTicks(index, graph);
    const QPoint tip(hit.right(), hit.top());
    painter_.setPen(state_.pens.axis);
    painter_.drawLine(QPoint(hit.left(), hit.top()), tip);
    painter_.drawLine(tip, tip + QPoint(-8, -4));
    painter_.drawLine(tip, tip + QPoint(-8, 4));
}

void ChartPainter::drawRowTicks(int index, const ChartGraph& graph) {
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& frame = graph.frameRect;
    const int top = frame.bottom() + axis.tickGap;
    painter_.setPen(state_.pens.axis);
    for (const ChartLabels::RowTickPlace& place : labels_.rowTickPlaces(index)) {
        const std::optional<ChartRowLabel> label =
            rowLabels_ ? rowLabels_->rowLabel(graph, place.row) : std::nullopt;
        // A tick without a label is passed over; its grid line is still drawn, as that loop counts
        // divisions and not labels.
        if (!label)
            continue;
        if (place.alignRight)
            drawLinesRightAligned(QPoint(place.x, top), label->lines);
        else
            drawLines(QPoint(place.x, top), label->lines);
    }
    if (sampleCount(graph) < 2)
        return;
    for (int t = 1; t <= axis.scale.divisions; ++t) {
        const int x = frame.left() + t * axis.pixelsPerDivision;
        if (state_.showGrid) {
            painter_.setPen(state_.pens.grid);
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
    // scaleAxes leaves 0 divisions when not even one has room for its labels.
    if (graph.valueAxis()->scale.divisions == 0) {
        drawNotShown(graph);
        return;
    }
    const QRect& frame = graph.frameRect;
    const ChartCurvePicture& curve = graph.curve;
    if (state_.showAlarmLines) {
        painter_.setPen(state_.pens.alarmLine);
        // A limit without a pixel row gets no line. The limit lines come before the curve so that
        // the curve stays on top.
        for (const std::optional<int>& y : {curve.highLineY, curve.lowLineY})
            if (y)
                painter_.drawLine(frame.left(), *y, frame.right(), *y);
    }
    painter_.setPen(state_.pens.alarmCurve);
    for (const std::vector<QLine>* band : {&curve.high, &curve.low})
        painter_.drawLines(band->data(), int(band->size()));
    // The normal part is drawn last, so its colour wins on pixels it shares with an alarm band.
    painter_.setPen(state_.pens.curves[graph.channel % ChartPens::kChannelColours]);
    painter_.drawLines(curve.normal.data(), int(curve.normal.size()));
}

// Where the layout found room for it (combined graphs say it once).
void ChartPainter::drawNotShown(const ChartGraph& graph) {
    const ChartFittedTexts& texts = graph.texts;
    if (texts.notShownRect.isEmpty())
        return;
    painter_.save();
    painter_.setFont(texts.smallNotShown ? state_.fonts.label : state_.fonts.notShown);
    painter_.setPen(state_.pens.axis);
    drawTextAt(texts.notShownRect.topLeft(), text(Text::NotShowGraph, state_.language));
    painter_.restore();
}

void ChartPainter::drawSingleSample(const ChartGraph& graph) {
    const QRect& frame = graph.frameRect;
    // The place is fixed and says nothing about the value: a third of the way across and halfway
    // up, so a frame from 60 to 360 has its marker at x 160.
    const QPoint marker(frame.left() + widthOf(frame) / 3, (frame.top() + frame.bottom()) / 2);
    painter_.setPen(state_.pens.marker);
    painter_.drawPoint(marker);
    painter_.setPen(state_.pens.grid);
    painter_.drawLine(marker, QPoint(frame.left(), marker.y()));
    painter_.drawLine(marker, QPoint(marker.x(), frame.bottom()));
}
