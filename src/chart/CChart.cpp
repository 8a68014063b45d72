#include "CChart.h"

#include "ChartCursor.h"
#include "ChartLayout.h"
#include "ChartPainter.h"
#include "ChartViewSteps.h"
#include "logdata/KVFile.h"
#include "logdata/LogList.h"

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

CChart::CChart(const LogList& logs, const ChartRowLabeller* rowLabels, QWidget* parent)
    : QWidget(parent), logs_(logs), rowLabels_(rowLabels) {
    setObjectName(QStringLiteral("CChart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    ChartInteraction::Chart& operations = *this;
    interaction_ = std::make_unique<ChartInteraction>(state_, operations, *this);
}

CChart::~CChart() = default;

const KVFile* CChart::currentLog() const {
    return logs_.current();
}

ChartGraph* CChart::AddGraph(const QString& title, int axes) {
    return state_.graphs.add(title, axes);
}

void CChart::SetAxisTitle(ChartAxis* axis, const QString& text) {
    if (axis)
        axis->setTitle(text);
}

void CChart::removeAllGraphs() {
    state_.graphs.clear();
    state_.currentGraph = 0;
    redraw();
}

void CChart::HideGraph(int index) {
    if (state_.graphs.hide(index))
        layoutChart();
}

void CChart::ShowGraph(int index) {
    if (state_.graphs.show(index))
        layoutChart();
}

void CChart::SetCombineMode(int mode) {
    if (mode == state_.combineMode)
        return;
    state_.combineMode = mode;
    layoutChart();
}

void CChart::setShowGrid(bool on) {
    state_.showGrid = on;
    redraw();
}

void CChart::setShowStripes(bool on) {
    state_.showStripes = on;
    redraw();
}

void CChart::setShowAlarmLines(bool on) {
    state_.showAlarmLines = on;
    redraw();
}

void CChart::setFonts(const ChartFonts& fonts) {
    state_.fonts = fonts;
    layoutChart();
}

void CChart::setLanguage(int lang) {
    state_.language = lang == 1 ? 1 : 0;
    if (const KVFile* log = currentLog(); log && log->columnCount() >= 3)
        for (int i = 0; i < state_.graphs.count(); ++i)
            setGraphTitles(state_.graphs[i], *log);
    layoutChart();
}

void CChart::setGraphTitles(ChartGraph& graph, const KVFile& log) const {
    const int lang = state_.language;
    const ColumnHeading heading = log.columnHeading(graph.channel + 2, lang);
    SetAxisTitle(graph.rowAxis(), rowAxisTitle(lang));
    SetAxisTitle(graph.valueAxis(),
                 heading.unit.isEmpty() ? heading.name : heading.name + u'[' + heading.unit + u']');
}

void CChart::buildGraphs(bool rebuild) {
    const KVFile* log = currentLog();
    if (rebuild)
        state_.graphs.clear();
    if (log && log->columnCount() >= 3) {
        const int channels = std::min(log->channelCount(), int(KVFile::kMaxChannels));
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

void CChart::buildGraph(const KVFile& log, int channel, bool rebuild) {
    ChartGraph* graph = nullptr;
    if (rebuild) {
        graph = AddGraph(log.columnHeading(channel + 2, state_.language).name,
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
        const auto [lower, upper] = unitLimits(log.columnHeading(channel + 2, 0).unit);
        value.lowerLimit = lower;
        value.upperLimit = upper;
        value.minimumSpan = 1;
    }
    const LogChannel& samples = log.channel(channel);
    DecimalValue maximum = samples.maximum(), minimum = samples.minimum();
    if (maximum == minimum) {
        const DecimalValue half = value.minimumStep / DecimalValue(2);
        maximum += half;
        minimum -= half;
    }
    if (rebuild || value.viewMinimum > minimum)
        value.viewMinimum = minimum;
    if (rebuild || value.viewMaximum < maximum)
        value.viewMaximum = maximum;
    ChartAxis& valueAxis = *graph->valueAxis();
    valueAxis.fullMinimum = minimum;
    valueAxis.fullMaximum = maximum;
    if (maximum - minimum < value.minimumSpan) {
        valueAxis.fullMaximum = (minimum + maximum + value.minimumSpan) / DecimalValue(2);
        valueAxis.fullMinimum = valueAxis.fullMaximum - value.minimumSpan;
    }

    ChartAxis& rowAxis = *graph->rowAxis();
    ChartAxisScale& row = rowAxis.scale;
    const int first = log.rangeStart(), last = log.effectiveRangeEnd();
    row.upperLimit = rowAxis.fullMaximum = row.viewMaximum = last;
    row.lowerLimit = first;
    if (rebuild) {
        row.minimumSpan = 1;
        rowAxis.fullMinimum = row.viewMinimum = first;
    }
}

void CChart::layoutChart() {
    state_.area = QRect(
        QPoint(ChartState::kPlotMarginLeft, ChartState::kPlotMarginTop),
        QPoint(width() - ChartState::kPlotMarginRight, height() - ChartState::kPlotMarginBottom));
    ChartLayout(state_, currentLog()).layoutAll();
    placeCursorPoints();
    redraw();
}

void CChart::layoutChartIn(const QRect& area) {
    state_.area = area;
    ChartLayout(state_, currentLog()).layoutAll();
}

void CChart::layoutGraph(int index) {
    ChartLayout(state_, currentLog()).layoutGraph(index);
    placeCursorPoints();
    redraw();
}

void CChart::placeCursorPoints() {
    if (const KVFile* log = currentLog())
        ChartCursor::placePoints(state_, *log);
}

void CChart::draw(QPainter& painter, bool printing) const {
    const KVFile* log = currentLog();
    if (!log || state_.graphs.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(state_.fonts.label);
    ChartPainter(state_, *log, rowLabels_, painter).drawGraphs();
    const int dragged = interaction_->splitterDragActive() ? interaction_->splitterIndex() : -1;
    if (!printing && dragged >= 0 && dragged < state_.graphs.count())
        painter.fillRect(state_.graphs[dragged].splitterBand, state_.pens.splitterHighlight);
    painter.restore();
}

void CChart::redraw() {
    pictureValid_ = false;
    update();
}

void CChart::renderPicture() {
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(background_);
    QPainter painter(&picture_);
    draw(painter, false);
    pictureValid_ = true;
}

void CChart::paintEvent(QPaintEvent*) {
    if (!pictureValid_ || picture_.deviceIndependentSize().toSize() != size())
        renderPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    interaction_->drawOverlay(painter);
}

void CChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChart();
}

void CChart::SetCursorRow(int row) {
    const KVFile* log = currentLog();
    if (!log)
        return;
    const QRegion before = ChartCursor::region(ChartCursor::lines(state_, log));
    state_.cursorRow = ChartCursor::clampToRange(*log, row);
    // The window selects the row in the data table, whose selection may set the row back.
    if (!notifyingCursor_) {
        const QScopedValueRollback notifying(notifyingCursor_, true);
        emit cursorRowChanged(state_.cursorRow);
    }
    placeCursorPoints();
    update(before + ChartCursor::region(ChartCursor::lines(state_, log)));
}

void CChart::ResetGraphView(int index) {
    if (index < 0 || index >= state_.graphs.count())
        return;
    ChartGraph& graph = state_.graphs[index];
    for (ChartAxis* axis : {graph.valueAxis(), graph.rowAxis()})
        if (axis)
            ChartViewSteps::resetToFull(*axis);
    graph.dirty = true;
    layoutGraph(index);
}

void CChart::mousePressEvent(QMouseEvent* event) {
    interaction_->mousePress(*event);
}

void CChart::mouseReleaseEvent(QMouseEvent* event) {
    interaction_->mouseRelease(*event);
}

void CChart::mouseDoubleClickEvent(QMouseEvent* event) {
    interaction_->mouseDoubleClick(*event);
}

void CChart::mouseMoveEvent(QMouseEvent* event) {
    interaction_->mouseMove(*event);
}

void CChart::wheelEvent(QWheelEvent* event) {
    interaction_->wheel(*event);
}

void CChart::keyPressEvent(QKeyEvent* event) {
    if (!interaction_->keyPress(*event))
        QWidget::keyPressEvent(event);
}
