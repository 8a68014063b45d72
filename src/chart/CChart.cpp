#include "CChart.h"

#include "ChartCursor.h"
#include "ChartCurveBuilder.h"
#include "ChartInteraction.h"
#include "ChartLayout.h"
#include "ChartOwner.h"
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

QPen dashedPen(const QColor& colour) {
    QPen pen(colour, 1, Qt::DashLine);
    pen.setCosmetic(false);
    return pen;
}

CChart::Pens makePens() {
    CChart::Pens pens;
    pens.grid = dashedPen(QColor(160, 160, 160));
    pens.axis = QPen(QColor(0, 0, 0), 1);
    const QColor curves[CChart::kChannelColours] = {
        {4, 50, 128}, {4, 128, 50}, {128, 4, 50}, {50, 100, 228}};
    for (int k = 0; k < CChart::kChannelColours; ++k)
        pens.curves[k] = QPen(curves[k], 2);
    pens.alarmCurve = QPen(QColor(255, 0, 0), 2);
    pens.alarmLine = dashedPen(QColor(255, 0, 0));
    pens.marker = QPen(QColor(5, 60, 128), 5, Qt::SolidLine, Qt::RoundCap);
    pens.cursor = QPen(QColor(0, 0, 255), 1, Qt::DotLine);
    pens.stripes = QBrush(QColor(230, 230, 255));
    pens.splitterHighlight = QBrush(QColor(0, 0, 255));
    return pens;
}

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

CChart::CChart(const LogList& logs, ChartOwner* owner, QWidget* parent)
    : QWidget(parent), pens_(makePens()), logs_(logs), owner_(owner),
      fonts_(ChartFonts::defaults()) {
    setObjectName(QStringLiteral("CChart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    graphs_.reserve(2);
    interaction_ = std::make_unique<ChartInteraction>(*this);
}

CChart::~CChart() = default;

const KVFile* CChart::currentLog() const {
    return logs_.current();
}

ChartGraph* CChart::AddGraph(const QString& title, int axes) {
    const int index = graphCount();
    auto graph = std::make_unique<ChartGraph>(title, axes);
    graph->channel = index;
    graph->position = index;
    const int count = index + 1;
    graph->heightShare = 1000 / count;
    for (auto& earlier : graphs_)
        earlier->heightShare = earlier->heightShare * (count - 1) / count;
    graphs_.push_back(std::move(graph));
    updateFirstVisibleGraph();
    return graphs_.back().get();
}

void CChart::SetAxisTitle(ChartAxis* axis, const QString& text) {
    if (axis)
        axis->setTitle(text);
}

void CChart::removeAllGraphs() {
    graphs_.clear();
    firstVisibleGraph_ = -1;
    currentGraph_ = 0;
    redraw();
}

void CChart::hideGraphQuietly(int index) {
    if (index < 0 || index >= graphCount() || !graphs_[size_t(index)]->visible)
        return;
    graphs_[size_t(index)]->visible = false;
    renumberVisibleGraphs();
}

void CChart::HideGraph(int index) {
    if (index < 0 || index >= graphCount() || !graphs_[size_t(index)]->visible)
        return;
    hideGraphQuietly(index);
    layoutChart();
}

void CChart::ShowGraph(int index) {
    if (index < 0 || index >= graphCount() || graphs_[size_t(index)]->visible)
        return;
    graphs_[size_t(index)]->visible = true;
    renumberVisibleGraphs();
    layoutChart();
}

void CChart::renumberVisibleGraphs() {
    int visible = 0;
    for (auto& graph : graphs_)
        if (graph->visible)
            graph->position = visible++;
    for (auto& graph : graphs_)
        if (graph->visible)
            graph->heightShare = 1000 / visible;
    updateFirstVisibleGraph();
}

void CChart::updateFirstVisibleGraph() {
    firstVisibleGraph_ = -1;
    for (int i = 0; i < graphCount(); ++i)
        if (graphs_[size_t(i)]->visible) {
            firstVisibleGraph_ = i;
            return;
        }
}

void CChart::SetCombineMode(int mode) {
    if (mode == combineMode_)
        return;
    combineMode_ = mode;
    layoutChart();
}

void CChart::setShowGrid(bool on) {
    showGrid_ = on;
    redraw();
}

void CChart::setShowStripes(bool on) {
    showStripes_ = on;
    redraw();
}

void CChart::setShowAlarmLines(bool on) {
    showAlarmLines_ = on;
    redraw();
}

void CChart::setFonts(const ChartFonts& fonts) {
    fonts_ = fonts;
    layoutChart();
}

void CChart::setLanguage(int lang) {
    language_ = lang == 1 ? 1 : 0;
    if (const KVFile* log = currentLog(); log && log->columnCount() >= 3)
        for (auto& graph : graphs_)
            setGraphTitles(*graph, *log);
    layoutChart();
}

void CChart::setGraphTitles(ChartGraph& graph, const KVFile& log) const {
    const ColumnHeading heading = log.columnHeading(graph.channel + 2, language_);
    SetAxisTitle(graph.rowAxis(), rowAxisTitle(language_));
    SetAxisTitle(graph.valueAxis(),
                 heading.unit.isEmpty() ? heading.name : heading.name + u'[' + heading.unit + u']');
}

void CChart::buildGraphs(bool rebuild) {
    const KVFile* log = currentLog();
    if (rebuild)
        graphs_.clear();
    if (log && log->columnCount() >= 3) {
        const int channels = std::min(log->channelCount(), int(KVFile::kMaxChannels));
        for (int k = 0; k < channels; ++k)
            buildGraph(*log, k, rebuild || k >= graphCount());
        // A rebuild starts the cursor at the range; new rows of a live log leave it where it
        // is, within the range.
        cursorRow_ = rebuild ? log->rangeStart()
                             : std::clamp(cursorRow_, log->rangeStart(),
                                          std::max(log->rangeStart(), log->effectiveRangeEnd()));
    }
    updateFirstVisibleGraph();
    layoutChart();
}

void CChart::buildGraph(const KVFile& log, int channel, bool rebuild) {
    ChartGraph* graph = nullptr;
    if (rebuild) {
        graph = AddGraph(log.columnHeading(channel + 2, language_).name,
                         ChartGraph::ValueAxisBit | ChartGraph::RowAxisBit);
        setGraphTitles(*graph, log);
        // A channel the user has closed stays closed in a new chart.
        graph->visible = log.isShown(channel);
        renumberVisibleGraphs();
    } else {
        graph = graphs_[size_t(channel)].get();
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
    chartArea_ = QRect(QPoint(kPlotMarginLeft, kPlotMarginTop),
                       QPoint(width() - kPlotMarginRight, height() - kPlotMarginBottom));
    ChartLayout(*this).layoutAll();
    updateCursorPoints();
    redraw();
}

void CChart::layoutChartIn(const QRect& area) {
    chartArea_ = area;
    ChartLayout(*this).layoutAll();
}

void CChart::layoutGraph(int index) {
    ChartLayout(*this).layoutGraph(index);
    updateCursorPoints();
    redraw();
}

void CChart::updateCursorPoints() {
    const KVFile* log = currentLog();
    if (!log)
        return;
    for (auto& graph : graphs_) {
        if (!graph->visible || !graph->hasBothAxes() || graph->channel >= KVFile::kMaxChannels)
            continue;
        LogSample sample;
        log->channel(graph->channel).nextValidFrom(cursorRow_, &sample);
        const ChartPixelScale& s = graph->pixelScale;
        const QRect& frame = graph->frameRect;
        const double x =
            (cursorRow_ - s.rowOrigin) / s.rowSpan * (frame.right() - frame.left()) + frame.left();
        const double y = (ChartCurveBuilder::toDouble(sample.value) - s.valueOrigin) / s.valueSpan *
                             (frame.top() - frame.bottom()) +
                         frame.bottom();
        graph->cursorPoint = QPoint(std::isfinite(x) ? int(x) : frame.left(),
                                    std::isfinite(y) ? int(y) : frame.bottom());
    }
}

void CChart::draw(QPainter& painter, bool printing) const {
    const KVFile* log = currentLog();
    if (!log || graphs_.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(fonts_.label);
    ChartPainter(*this, *log, painter).drawGraphs();
    const int dragged = interaction_->splitterDragActive() ? interaction_->splitterIndex() : -1;
    if (!printing && dragged >= 0 && dragged < graphCount())
        painter.fillRect(graphs_[size_t(dragged)]->splitterBand, pens_.splitterHighlight);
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
    drawCursor(painter);
}

void CChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChart();
}

void CChart::drawCursor(QPainter& painter) {
    interaction_->drawOverlay(painter);
}

void CChart::SetCursorRow(int row) {
    const KVFile* log = currentLog();
    if (!log)
        return;
    const QRegion before = ChartCursor::region(ChartCursor::lines(*this));
    cursorRow_ = ChartCursor::clampToRange(*log, row);
    // The owner selects the row in the data table, whose selection may set the row back.
    if (owner_ && !notifyingCursor_) {
        const QScopedValueRollback notifying(notifyingCursor_, true);
        owner_->cursorRowChanged(cursorRow_);
    }
    updateCursorPoints();
    update(before + ChartCursor::region(ChartCursor::lines(*this)));
}

void CChart::ResetGraphView(int index) {
    if (index < 0 || index >= graphCount())
        return;
    ChartGraph& graph = *graphs_[size_t(index)];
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
