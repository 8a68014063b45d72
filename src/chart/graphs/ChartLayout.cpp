/*
 * Turns the state's area, fonts and axis scales into pixel positions and writes them into the
 * graphs. The parts depend on each other in a circle: label sizes come from the scale, the plot
 * from the label sizes, the divisions from the plot. layoutPasses therefore repeats measureAxes,
 * placePlot and scaleAxes until the steps hold still, and finish then derives frame, hit
 * rectangles and pixel scale. Graphs are laid out in ascending order, because a grouped plot
 * starts below the visible one above it and a combined plot copies the first visible one.
 */
#include "chart/graphs/ChartLayout.h"

#include "chart/ChartState.h"
#include "chart/axes/AxisScaling.h"
#include "chart/axes/ChartLabels.h"
#include "chart/graphs/ChartCurveBuilder.h"
#include "logdata/record/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeastPasses = 4;
// The steps settle in a few passes; a scale that flips between two steps must not hang the
// window.
constexpr int kMostPasses = 16;

QString valueText(const DecimalValue& value, int decimals) {
    return QString::asprintf("%.*f", std::clamp(decimals, 0, 9), value.toDouble());
}

// The distance between the edge pixels, one less than QRect::height(): top 10 and bottom 109 give
// 99, not 100.
int heightOf(const QRect& rect) {
    return rect.bottom() - rect.top();
}

int widthOf(const QRect& rect) {
    return rect.right() - rect.left();
}

// The room the row axis takes under the plot. It includes one title line even for an axis without
// a title, since titleSize counts at least one.
int belowPlot(const ChartAxis& row) {
    return row.outerGap + row.tickGap + row.labelHeight + row.titleHeight;
}

} // namespace

// The font metrics, the mode and the common limits are taken here once, while placePlot reads the
// state's mode afresh. Fonts, mode and axis limits must therefore stay the same for as long as
// this object is used.
ChartLayout::ChartLayout(ChartState& state, const Log* log)
    : state_(state), log_(log), labelMetrics_(state.fonts.label), titleMetrics_(state.fonts.title),
      verticalMetrics_(state.fonts.verticalTitle),
      combined_(state.combineMode == ChartState::Combined) {
    bool first = true;
    // Hidden graphs count too: axes limited to 0..100 and -200..200 give -200..200 whichever of
    // them is shown.
    for (int i = 0; i < state.graphs.count(); ++i) {
        if (const ChartAxis* axis = state.graphs[i].valueAxis()) {
            const ChartAxisScale& scale = axis->scale;
            commonLower_ = first ? scale.lowerLimit : std::min(commonLower_, scale.lowerLimit);
            commonUpper_ = first ? scale.upperLimit : std::max(commonUpper_, scale.upperLimit);
            first = false;
        }
    }
}

void ChartLayout::shareValueView(ChartState& state) {
    DecimalValue minimum = 999999, maximum = -999999;
    for (int i = 0; i < state.graphs.count(); ++i) {
        if (const ChartAxis* axis = state.graphs[i].valueAxis()) {
            minimum = std::min(minimum, axis->scale.viewMinimum);
            maximum = std::max(maximum, axis->scale.viewMaximum);
        }
    }
    // A second loop, because the range is known only after all axes are read: views of 20..30 and
    // 0..80 both become 0..80.
    for (int i = 0; i < state.graphs.count(); ++i) {
        if (ChartAxis* axis = state.graphs[i].valueAxis()) {
            axis->scale.viewMinimum = minimum;
            axis->scale.viewMaximum = maximum;
        }
    }
}

void ChartLayout::layoutAll() {
    if (combined_)
        shareValueView(state_);
    for (int i = 0; i < state_.graphs.count(); ++i)
        state_.graphs[i].dirty = true;
    // One round is not enough: graph 0 is measured against the labels graph 1 has from its earlier
    // scale, and a graph hidden on the way changes the shares of those already placed.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < state_.graphs.count(); ++i)
            layoutPasses(i);
    shareValueLabels();
    // After shareValueLabels, which may still move plots and change scales.
    for (int i = 0; i < state_.graphs.count(); ++i)
        buildCurve(i);
}

void ChartLayout::layoutGraph(int index) {
    if (index < 0 || index >= state_.graphs.count())
        return;
    layoutPasses(index);
    buildCurve(index);
    // Its new labels may be wider or narrower than the others were laid out for.
    for (int i : shareValueLabels())
        if (i != index)
            buildCurve(i);
}

// A hidden graph keeps its old picture; it is built again when a layout finds the graph visible.
void ChartLayout::buildCurve(int index) {
    ChartGraph& graph = state_.graphs[index];
    if (log_ && graph.visible)
        ChartCurveBuilder::build(*log_, graph);
}

// The graphs stand one above the other with their plots' left edges and cursor lines in line:
// every value axis takes the widest labels of all. A graph laid out for other labels than the
// widest now is laid out again, until all agree.
std::set<int> ChartLayout::shareValueLabels() {
    std::set<int> relaid;
    for (int round = 0; round < kMostPasses; ++round) {
        // The size is taken once per round, yet a graph laid out again may get another step and so
        // other labels. Agreement therefore needs a whole round in which nothing is laid out, and
        // the round limit ends a search that finds none.
        const QSize common = commonValueLabelSize();
        bool agreed = true;
        for (int i = 0; i < state_.graphs.count(); ++i) {
            const ChartGraph& graph = state_.graphs[i];
            // canLayout must come before the size comparison, which reads the value axis without a
            // null check.
            if (!graph.visible || !canLayout(graph) ||
                QSize(graph.valueAxis()->labelWidth, graph.valueAxis()->labelHeight) == common)
                continue;
            layoutPasses(i);
            relaid.insert(i);
            agreed = false;
        }
        if (agreed)
            break;
    }
    return relaid;
}

// Measured from the present scales, not from the stored label sizes, so it can differ from what a
// graph was last laid out with. Hidden graphs do not widen it.
QSize ChartLayout::commonValueLabelSize() const {
    QSize size(0, 0);
    for (int i = 0; i < state_.graphs.count(); ++i) {
        const ChartGraph& graph = state_.graphs[i];
        if (graph.visible && canLayout(graph))
            size = size.expandedTo(valueLabelSize(graph));
    }
    return size;
}

// The precondition of all the steps in layoutPasses: they use both axes unchecked, and
// rowLabelSize reads row 0 of the log.
bool ChartLayout::canLayout(const ChartGraph& graph) const {
    return log_ && log_->rowCount() > 0 && graph.hasBothAxes() && sampleCount(graph) > 0;
}

int ChartLayout::sampleCount(const ChartGraph& graph) const {
    if (!log_ || graph.channel < 0 || graph.channel >= Log::kMaxChannels)
        return 0;
    return log_->channel(graph.channel).count();
}

void ChartLayout::layoutPasses(int index) {
    ChartGraph& graph = state_.graphs[index];
    if (!graph.visible)
        return;
    // Hidden without a layout of its own: the other graphs are being laid out already.
    if (!canLayout(graph)) {
        // This also renumbers the remaining graphs and makes their height shares equal.
        state_.graphs.hide(index);
        return;
    }
    ChartAxisScale& row = graph.rowAxis()->scale;
    ChartAxisScale& value = graph.valueAxis()->scale;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const DecimalValue rowStep = row.step, valueStep = value.step;
        measureAxes(graph);
        placePlot(index);
        scaleAxes(graph);
        // The earliest way out is after the fourth pass, if that pass left both steps as they
        // were. Only the steps are compared, not the divisions or the rectangles.
        if (pass + 1 >= kLeastPasses && row.step == rowStep && value.step == valueStep)
            break;
    }
    finish(graph);
    graph.texts = ChartLabels(state_, log_).fitted(index);
}

void ChartLayout::measureAxes(ChartGraph& graph) {
    const QSize valueLabel = commonValueLabelSize();
    ChartAxis& value = *graph.valueAxis();
    value.labelWidth = valueLabel.width();
    value.labelHeight = valueLabel.height();
    // The least height of a division: labels 13 pixels high need 28, so 285 available pixels allow
    // at most 10 divisions in scaleAxes.
    value.pixelsNeeded = value.labelHeight + 15;

    ChartAxis& row = *graph.rowAxis();
    const QSize rowLabel = rowLabelSize();
    row.labelWidth = rowLabel.width();
    row.labelHeight = rowLabel.height();
    row.pixelsNeeded = row.labelWidth + 10;

    const QSize rowTitle = titleSize(row, titleMetrics_);
    row.titleWidth = rowTitle.width();
    row.titleHeight = rowTitle.height();
    // The value title is drawn turned, so its height takes up width: placePlot adds it to the left
    // edge.
    const QSize valueTitle = titleSize(value, verticalMetrics_);
    value.titleWidth = valueTitle.width();
    value.titleHeight = valueTitle.height();
}

QSize ChartLayout::valueLabelSize(const ChartGraph& graph) const {
    const ChartAxisScale& scale = graph.valueAxis()->scale;
    QStringList texts;
    // A single sample is labelled with its own text instead of tick values, so that text is what
    // needs the room.
    if (sampleCount(graph) == 1) {
        texts << log_->channel(graph.channel).sample(0).value.toString();
    } else {
        // The two outermost values at each end stand for all ticks. Origin -100, step 20 and 5
        // divisions give 0, -20, -80 and -100, so the short 0 does not hide its wider neighbour.
        const DecimalValue top = scale.origin + DecimalValue(scale.divisions) * scale.step;
        for (const DecimalValue& v :
             {top, top - scale.step, scale.origin + scale.step, scale.origin})
            texts << valueText(v, scale.decimals);
    }
    QSize size(0, 0);
    for (const QString& text : texts)
        size =
            size.expandedTo(QSize(labelMetrics_.horizontalAdvance(text), labelMetrics_.height()));
    return size;
}

// The first row's date gives the width for all row labels, and the height allows two lines.
QSize ChartLayout::rowLabelSize() const {
    const QString date = log_->rows().text(0, LogRow::kDate);
    return {labelMetrics_.horizontalAdvance(date), 2 * labelMetrics_.height()};
}

QSize ChartLayout::titleSize(const ChartAxis& axis, const QFontMetrics& metrics) {
    int width = 0;
    for (const QString& line : axis.title)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() * int(std::max<qsizetype>(1, axis.title.size()))};
}

void ChartLayout::placePlot(int index) {
    ChartGraph& graph = state_.graphs[index];
    const int first = state_.graphs.firstVisible();
    if (state_.combineMode == ChartState::Grouped) {
        placeGroupedPlot(index, graph);
        return;
    }
    const QRect& area = state_.area;
    graph.band = area;
    if (index != first && first >= 0) {
        graph.plotRect = state_.graphs[first].plotRect;
        return;
    }
    const ChartAxis& value = *graph.valueAxis();
    // All that stands left of the plot, from the chart edge inwards. finish adds up the same parts
    // for the value axis's hit rectangle, so a change here belongs there too.
    const int left = area.left() + graph.margins.left() + value.labelWidth + value.outerGap +
                     value.tickGap + value.titleHeight + ChartState::kPlotMarginLeft;
    const int top = area.top() + graph.margins.top() + 3;
    const int bottom = area.bottom() - graph.margins.bottom() - belowPlot(*graph.rowAxis());
    graph.plotRect = QRect(QPoint(left, top), QPoint(area.right() - graph.margins.right(), bottom));
}

void ChartLayout::placeGroupedPlot(int index, ChartGraph& graph) {
    const QRect& area = state_.area;
    int start = area.top() + ChartState::kPlotMarginTop;
    for (int i = index - 1; i >= 0; --i) {
        const ChartGraph& above = state_.graphs[i];
        if (above.visible) {
            // The plot's bottom plus the room under it is the upper graph's end, so this graph
            // starts 2 pixels below that.
            start = above.plotRect.bottom() + belowPlot(*above.rowAxis()) + 2;
            break;
        }
    }
    const ChartAxis& value = *graph.valueAxis();
    const int left = area.left() + graph.margins.left() + value.labelWidth + value.outerGap +
                     value.tickGap + value.titleHeight + ChartState::kPlotMarginLeft;
    // The + 1 makes heightOf the full pixel count. An area of 600 pixels and a share of 500 give
    // 300, so the graph ends 294 pixels below its start.
    const int end = start + (heightOf(area) + 1) * graph.heightShare / 1000 - 5 - 1;
    const int top = start + graph.margins.top() + 3;
    const int bottom = end - belowPlot(*graph.rowAxis());
    graph.plotRect = QRect(QPoint(left, top), QPoint(area.right() - graph.margins.right(), bottom));
    // The band lies in the gap before the next plot, whose top is at end + 2 + 5 + 3 = end + 10
    // with the default margins.
    graph.splitterBand = QRect(QPoint(area.left() + 5, end + 5), QPoint(area.right() - 5, end + 8));
    graph.band = QRect(QPoint(area.left(), start), QPoint(area.right(), end));
}

void ChartLayout::scaleAxes(ChartGraph& graph) {
    ChartAxis& value = *graph.valueAxis();
    ChartAxis& row = *graph.rowAxis();
    const int available = heightOf(graph.plotRect) - 15;
    value.scale.maximumDivisions = std::max(1, available / value.pixelsNeeded);
    // One label's width is held back when counting divisions but given back when spreading them: a
    // plot 500 wide with labels of 60 leaves 420, so at most 6 divisions of 70, which then spread
    // over 480 at 80 pixels each.
    const int width = widthOf(graph.plotRect) - row.labelWidth - 20;
    // Where not even one division's labels fit, one division: the divisions of a wider layout
    // kept would pile their labels on each other.
    row.scale.maximumDivisions = std::max(1, width / row.pixelsNeeded);

    // One sample has no range to scale. The steps stay untouched, so layoutPasses stops after its
    // least number of passes.
    if (sampleCount(graph) == 1) {
        row.scale.divisions = row.scale.maximumDivisions;
        value.scale.divisions = value.scale.maximumDivisions;
    } else {
        AxisScaling::autoScale(row.scale);
        scaleValueAxis(value);
    }
    auto spread = [](ChartAxis& axis, int pixels) {
        // The remainder of the division stays unused: 285 pixels in 10 divisions give 28 each and
        // leave 5 over, which finish cuts off the frame.
        axis.pixelsPerDivision = axis.scale.divisions > 0 ? pixels / axis.scale.divisions : 0;
        // A lone division too small for its labels becomes none. On the value axis the painter
        // takes 0 divisions as the sign to write a note instead of the curve.
        if (axis.scale.divisions == 1 && axis.pixelsPerDivision < axis.pixelsNeeded)
            axis.scale.divisions = 0;
    };
    spread(value, available);
    spread(row, width + row.labelWidth);
}

// In one plot all curves are read against one set of labels: with the axes' own limits a
// humidity axis (0 to 100) and a temperature axis (-200 to 200) would fit the same view to
// different ticks, and the humidity curve would stand against the temperature labels.
void ChartLayout::scaleValueAxis(ChartAxis& axis) {
    if (!combined_) {
        AxisScaling::autoScale(axis.scale);
        return;
    }
    const DecimalValue lower = axis.scale.lowerLimit, upper = axis.scale.upperLimit;
    axis.scale.lowerLimit = commonLower_;
    axis.scale.upperLimit = commonUpper_;
    AxisScaling::autoScale(axis.scale);
    // The axis gets its own limits back, because the next ChartLayout derives the common ones from
    // them.
    axis.scale.lowerLimit = lower;
    axis.scale.upperLimit = upper;
}

void ChartLayout::finish(ChartGraph& graph) {
    ChartAxis& value = *graph.valueAxis();
    ChartAxis& row = *graph.rowAxis();
    const QRect& plot = graph.plotRect;
    // The frame grows from the plot's lower left corner: bottom 300 with 10 divisions of 28 pixels
    // puts its top at 20.
    const int right = plot.left() + row.scale.divisions * row.pixelsPerDivision;
    const int top = plot.bottom() - value.scale.divisions * value.pixelsPerDivision;
    graph.frameRect = QRect(QPoint(plot.left(), top), QPoint(right, plot.bottom()));
    value.updateLabelFormat();
    row.updateLabelFormat();

    row.hitRect =
        QRect(QPoint(plot.left(), plot.bottom()),
              QPoint(plot.right(), plot.bottom() + row.tickGap + row.outerGap + row.labelHeight));
    // For a graph that placed its own plot, this plus label width and tick gap is exactly the
    // plot's left edge, where the painter draws the axis line.
    const int valueLeft = state_.area.left() + value.outerGap + graph.margins.left() +
                          value.titleHeight + ChartState::kPlotMarginLeft;
    value.hitRect = QRect(QPoint(valueLeft, plot.top()),
                          QPoint(valueLeft + value.labelWidth + value.tickGap, plot.bottom()));

    // With 0 divisions both span and pixels become 0, so code that divides by a span has to rule
    // that out first.
    ChartPixelScale& pixels = graph.pixelScale;
    pixels.rowOrigin = std::trunc(row.scale.origin.toDouble());
    pixels.rowSpan = (DecimalValue(row.scale.divisions) * row.scale.step).toDouble();
    pixels.rowPixels = double(row.scale.divisions * row.pixelsPerDivision);
    pixels.valueOrigin = value.scale.origin.toDouble();
    pixels.valueSpan = (DecimalValue(value.scale.divisions) * value.scale.step).toDouble();
    pixels.valuePixels = double(value.scale.divisions * value.pixelsPerDivision);
    graph.dirty = false;
}
