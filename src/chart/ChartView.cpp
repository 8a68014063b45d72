/*
 * Shows a log's channels as graphs in a widget. buildGraphs() fills the chart state from the
 * current log, layoutChart() has the positions worked out, and redraw() marks the cached picture
 * stale so that the next paint event draws it anew. The read-out cursor is painted over that
 * picture, so moving it needs neither a layout nor a new picture. Mouse and key events go to the
 * interaction, which shares the state and calls back into the methods here. A change to sizes or
 * ranges has to be followed by a layout, a change of looks alone by redraw().
 */
#include "chart/ChartView.h"

#include "chart/ChartCursor.h"
#include "chart/ChartViewSteps.h"
#include "chart/graphs/ChartLayout.h"
#include "chart/graphs/ChartPainter.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The value-axis limits a unit allows.
std::pair<DecimalValue, DecimalValue> unitLimits(const QString& unit) {
    if (unit == u"C" || unit == u"℃" || unit == u"°C")
        return {-200, 200};
    if (unit == u"F" || unit == u"°F" || unit == u"ºF" || unit == u"℉")
        return {-328, 350};
    if (unit == u"%")
        return {0, 100};
    if (unit == u"klx")
        return {0, 200};
    return {-50, 350};
}

QString rowAxisTitle(int lang) {
    return lang == 1 ? QStringLiteral("记录时间") : QStringLiteral("Logged Data and Time");
}

} // namespace

ChartView::ChartView(const LogList& logs, const ChartRowLabeller* rowLabels, QWidget* parent)
    : QWidget(parent), logs_(logs), rowLabels_(rowLabels) {
    setObjectName(QStringLiteral("CChart"));
    // paintEvent() covers the whole widget with the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The conversion to the interface is made here because a member may do it even for a
    // non-public base, while make_unique could not.
    ChartInteraction::Chart& operations = *this;
    interaction_ = std::make_unique<ChartInteraction>(state_, operations, *this);
}

ChartView::~ChartView() = default;

const Log* ChartView::currentLog() const {
    return logs_.current();
}

ChartGraph* ChartView::addGraph(const QString& title, int axes) {
    return state_.graphs.add(title, axes);
}

void ChartView::setAxisTitle(ChartAxis* axis, const QString& text) {
    if (axis)
        axis->setTitle(text);
}

void ChartView::removeAllGraphs() {
    state_.graphs.clear();
    state_.currentGraph = 0;
    redraw();
}

void ChartView::hideGraph(int index) {
    if (state_.graphs.hide(index))
        layoutChart();
}

void ChartView::showGraph(int index) {
    if (state_.graphs.show(index))
        layoutChart();
}

void ChartView::setCombineMode(int mode) {
    if (mode == state_.combineMode)
        return;
    state_.combineMode = mode;
    layoutChart();
}

void ChartView::setShowGrid(bool on) {
    state_.showGrid = on;
    redraw();
}

void ChartView::setShowStripes(bool on) {
    state_.showStripes = on;
    redraw();
}

void ChartView::setShowAlarmLines(bool on) {
    state_.showAlarmLines = on;
    redraw();
}

void ChartView::setFonts(const ChartFonts& fonts) {
    state_.fonts = fonts;
    layoutChart();
}

void ChartView::setLanguage(int lang) {
    // Any value but 1 becomes 0. The axis titles are stored texts, so they are set again, and the
    // layout follows because their sizes may change.
    state_.language = lang == 1 ? 1 : 0;
    if (const Log* log = currentLog(); log && log->columnCount() >= 3)
        for (int i = 0; i < state_.graphs.count(); ++i)
            setGraphTitles(state_.graphs[i], *log);
    layoutChart();
}

void ChartView::setGraphTitles(ChartGraph& graph, const Log& log) const {
    const int lang = state_.language;
    // Channel columns start at index 2, hence the tests for at least three columns: channel 0 has
    // its heading in column 2.
    const ColumnHeading heading = log.columnHeading(graph.channel + 2, lang);
    setAxisTitle(graph.rowAxis(), rowAxisTitle(lang));
    setAxisTitle(graph.valueAxis(),
                 heading.unit.isEmpty() ? heading.name : heading.name + u'[' + heading.unit + u']');
}

void ChartView::buildGraphs(bool rebuild) {
    const Log* log = currentLog();
    if (rebuild)
        state_.graphs.clear();
    if (log && log->columnCount() >= 3) {
        const int channels = std::min(log->channelCount(), int(Log::kMaxChannels));
        // Graph index and channel number must agree, as buildGraph() looks up an existing graph by
        // its channel. Without a rebuild only missing graphs are made: with 2 graphs and 3
        // channels, channel 2 is built new.
        for (int k = 0; k < channels; ++k)
            buildGraph(*log, k, rebuild || k >= state_.graphs.count());
        // A rebuild starts the cursor at the range; new rows of a live log leave it where it
        // is, within the range.
        state_.cursorRow = rebuild
                               ? log->rangeStart()
                               : std::clamp(state_.cursorRow, log->rangeStart(),
                                            std::max(log->rangeStart(), log->effectiveRangeEnd()));
    }
    layoutChart();
}

void ChartView::buildGraph(const Log& log, int channel, bool rebuild) {
    ChartGraph* graph = nullptr;
    if (rebuild) {
        graph = addGraph(log.columnHeading(channel + 2, state_.language).name,
                         ChartGraph::ValueAxisBit | ChartGraph::RowAxisBit);
        setGraphTitles(*graph, log);
        // A channel the user has closed stays closed in a new chart.
        state_.graphs.setVisible(graph->channel, log.isShown(channel));
    } else {
        graph = &state_.graphs[channel];
    }
    if (!graph->hasBothAxes())
        return;
    ChartAxisScale& value = graph->valueAxis()->scale;
    if (rebuild) {
        // The heading is asked for in language 0 whatever the chart shows, so the limits do not
        // depend on the chart's language.
        const auto [lower, upper] = unitLimits(log.columnHeading(channel + 2, 0).unit);
        value.lowerLimit = lower;
        value.upperLimit = upper;
        value.minimumSpan = 1;
    }
    const LogChannel& samples = log.channel(channel);
    DecimalValue maximum = samples.maximum(), minimum = samples.minimum();
    // A flat channel is widened by half a step on each side to give its range some height: 20 with
    // a minimum step of 2 becomes 19 to 21.
    if (maximum == minimum) {
        const DecimalValue half = value.minimumStep / DecimalValue(2);
        maximum += half;
        minimum -= half;
    }
    // Without a rebuild the view only grows to take in new samples; it is not narrowed here.
    if (rebuild || value.viewMinimum > minimum)
        value.viewMinimum = minimum;
    if (rebuild || value.viewMaximum < maximum)
        value.viewMaximum = maximum;
    ChartAxis& valueAxis = *graph->valueAxis();
    valueAxis.fullMinimum = minimum;
    valueAxis.fullMaximum = maximum;
    // The full range is stretched about its middle to the minimum span: 20 to 20.4 with a span of
    // 1 becomes 19.7 to 20.7.
    if (maximum - minimum < value.minimumSpan) {
        valueAxis.fullMaximum = (minimum + maximum + value.minimumSpan) / DecimalValue(2);
        valueAxis.fullMinimum = valueAxis.fullMaximum - value.minimumSpan;
    }

    ChartAxis& rowAxis = *graph->rowAxis();
    ChartAxisScale& row = rowAxis.scale;
    const int first = log.rangeStart(), last = log.effectiveRangeEnd();
    // The right end follows the last row at each call, so a live log's new rows come into view;
    // the view's left end is set on a rebuild only.
    row.upperLimit = rowAxis.fullMaximum = row.viewMaximum = last;
    row.lowerLimit = first;
    if (rebuild) {
        row.minimumSpan = 1;
        rowAxis.fullMinimum = row.viewMinimum = first;
    }
}

void ChartView::layoutChart() {
    state_.area = QRect(
        QPoint(ChartState::kPlotMarginLeft, ChartState::kPlotMarginTop),
        QPoint(width() - ChartState::kPlotMarginRight, height() - ChartState::kPlotMarginBottom));
    ChartLayout(state_, currentLog()).layoutAll();
    placeCursorPoints();
    redraw();
}

void ChartView::layoutChartIn(const QRect& area) {
    // This area stays in the state until layoutChart() takes the widget's size again. The cursor
    // points and the cached picture are left as they were.
    state_.area = area;
    ChartLayout(state_, currentLog()).layoutAll();
}

void ChartView::layoutGraph(int index) {
    ChartLayout(state_, currentLog()).layoutGraph(index);
    placeCursorPoints();
    redraw();
}

void ChartView::placeCursorPoints() {
    if (const Log* log = currentLog())
        ChartCursor::placePoints(state_, *log);
}

void ChartView::draw(QPainter& painter, bool printing) const {
    const Log* log = currentLog();
    if (!log || state_.graphs.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(state_.fonts.label);
    ChartPainter(state_, *log, rowLabels_, painter).drawGraphs();
    // The index is checked against the count because the graphs can change while a drag goes on. A
    // printed page leaves the highlight out.
    const int dragged = interaction_->splitterDragActive() ? interaction_->splitterIndex() : -1;
    if (!printing && dragged >= 0 && dragged < state_.graphs.count())
        painter.fillRect(state_.graphs[dragged].splitterBand, state_.pens.splitterHighlight);
    painter.restore();
}

void ChartView::redraw() {
    pictureValid_ = false;
    update();
}

void ChartView::renderPicture() {
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and told the ratio, so drawing keeps widget
    // coordinates: at ratio 2, 800 by 600 becomes 1600 by 1200 pixels.
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(background_);
    QPainter painter(&picture_);
    draw(painter, false);
    pictureValid_ = true;
}

void ChartView::paintEvent(QPaintEvent*) {
    if (!pictureValid_ || picture_.deviceIndependentSize().toSize() != size())
        renderPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    interaction_->drawOverlay(painter);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChart();
}

void ChartView::setCursorRow(int row) {
    const Log* log = currentLog();
    if (!log)
        return;
    // The old lines' region must be taken before the row changes; joined with the new one, it
    // limits the repaint to where the cursor was and is.
    const QRegion before = ChartCursor::region(ChartCursor::lines(state_, log));
    state_.cursorRow = ChartCursor::clampToRange(*log, row);
    // The window selects the row in the data table, whose selection may set the row back.
    if (!notifyingCursor_) {
        // A nested call from a slot still sets the row but sends no second signal; the outer call
        // then places the points for whichever row stands at the end.
        const QScopedValueRollback notifying(notifyingCursor_, true);
        emit cursorRowChanged(state_.cursorRow);
    }
    placeCursorPoints();
    update(before + ChartCursor::region(ChartCursor::lines(state_, log)));
}

void ChartView::resetGraphView(int index) {
    if (index < 0 || index >= state_.graphs.count())
        return;
    ChartGraph& graph = state_.graphs[index];
    for (ChartAxis* axis : {graph.valueAxis(), graph.rowAxis()})
        if (axis)
            ChartViewSteps::resetToFull(*axis);
    graph.dirty = true;
    layoutGraph(index);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    interaction_->mousePress(*event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    interaction_->mouseRelease(*event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    interaction_->mouseDoubleClick(*event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    interaction_->mouseMove(*event);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    interaction_->wheel(*event);
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    // QWidget's handler ignores a key it has no use for, so the parent widget can get it.
    if (!interaction_->keyPress(*event))
        QWidget::keyPressEvent(event);
}
