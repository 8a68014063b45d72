#include "chart/ChartInteraction.h"

#include "chart/ChartCursor.h"
#include "chart/ChartMenus.h"
#include "chart/ChartSplitter.h"
#include "chart/ChartState.h"
#include "chart/ChartViewSteps.h"
#include "chart/axes/AxisScaling.h"
#include "logdata/record/Log.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

QAction* execMenu(QMenu& menu, QPoint globalPos) {
    return menu.exec(globalPos);
}

} // namespace

ChartInteraction::ChartInteraction(ChartState& state, Chart& chart, QWidget& widget)
    : state_(state), chart_(chart), widget_(widget), menuRunner_(execMenu) {
    // Hovering over a splitter highlights it, so moves without a button count too.
    widget_.setMouseTracking(true);
}

// ---- Mouse buttons

void ChartInteraction::mousePress(const QMouseEvent& event) {
    // Without a log the graphs keep the places of the last one drawn.
    if (!chart_.currentLog())
        return;
    const QPoint point = event.position().toPoint();
    if (event.button() == Qt::LeftButton)
        leftPress(point);
    else if (event.button() == Qt::RightButton)
        rightPress(point);
}

void ChartInteraction::mouseRelease(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton && splitterDragActive_) {
        splitterDragActive_ = false;
        widget_.unsetCursor();
        chart_.redraw();
    } else if (event.button() == Qt::RightButton) {
        rightRelease(event.position().toPoint(), event.globalPosition().toPoint());
    }
}

void ChartInteraction::leftPress(QPoint point) {
    if (!startSplitterDrag(point))
        cursorClick(point);
}

bool ChartInteraction::startSplitterDrag(QPoint point) {
    const int index = splitterAt(point);
    if (index < 0)
        return false;
    pressPoint_ = point;
    splitterIndex_ = index;
    splitterDragActive_ = true;
    widget_.setCursor(Qt::SizeVerCursor);
    // The picture shows the dragged band.
    chart_.redraw();
    return true;
}

void ChartInteraction::cursorClick(QPoint point) {
    const Log* log = chart_.currentLog();
    if (!log || state_.graphs.empty() || state_.graphs.firstVisible() < 0)
        return;
    const int hit = graphAt(point);
    // A click beside every frame picks no row.
    if (hit < 0)
        return;
    state_.currentGraph = hit;
    state_.cursorShown = true;
    chart_.setCursorRow(ChartCursor::nearestRow(*log, state_.graphs[hit], point));
}

void ChartInteraction::rightPress(QPoint point) {
    const int index = valueAxisAt(point);
    if (index < 0)
        return;
    pressPoint_ = point;
    axisDragGraph_ = index;
    axisDragActive_ = true;
    axisDragMoved_ = false;
    widget_.setCursor(Qt::PointingHandCursor);
}

void ChartInteraction::rightRelease(QPoint point, QPoint globalPos) {
    const bool moved = axisDragActive_ && axisDragMoved_;
    if (axisDragActive_)
        widget_.unsetCursor();
    clearDragFlags();
    if (!moved)
        openContextMenu(point, globalPos);
}

void ChartInteraction::clearDragFlags() {
    axisDragActive_ = false;
    axisDragMoved_ = false;
}

void ChartInteraction::mouseDoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !chart_.currentLog())
        return;
    const QPoint point = event.position().toPoint();
    bool rangeDialog = false;
    for (int i = 0; i < state_.graphs.count(); ++i) {
        ChartGraph& graph = state_.graphs[i];
        if (!graph.visible || !graph.hasBothAxes())
            continue;
        if (graph.rowAxis()->hitRect.contains(point)) {
            state_.currentGraph = i;
            rangeDialog = true;
        }
        if (graph.valueAxis()->hitRect.contains(point)) {
            ChartViewSteps::resetToFull(*graph.valueAxis());
            graph.dirty = true;
            chart_.layoutGraph(i);
        }
    }
    // Combined graphs share one row axis: one dialog, and only once this handler is done, since
    // the dialog may build the graphs anew.
    if (rangeDialog)
        QMetaObject::invokeMethod(
            &widget_, [&chart = chart_] { chart.wantRangeDialog(); }, Qt::QueuedConnection);
}

// ---- Moves: axis drag, splitters

void ChartInteraction::mouseMove(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    if (axisDragActive_ && (event.buttons() & Qt::RightButton))
        dragAxis(point);
    if (state_.combineMode == ChartState::Grouped && chart_.currentLog()) {
        if (!splitterDragActive_)
            hoverSplitters(point);
        else if (event.buttons() & Qt::LeftButton)
            dragSplitter(point);
    }
    widget_.setFocus(Qt::MouseFocusReason);
}

void ChartInteraction::dragAxis(QPoint point) {
    if (point == pressPoint_ || axisDragGraph_ < 0 || axisDragGraph_ >= state_.graphs.count())
        return;
    axisDragMoved_ = true;
    ChartGraph& graph = state_.graphs[axisDragGraph_];
    if (!graph.hasBothAxes())
        return;
    const QPoint delta = point - pressPoint_;
    ChartAxis& rows = *graph.rowAxis();
    ChartAxis& values = *graph.valueAxis();
    // The picture follows the mouse: dragging right brings earlier rows in, dragging down
    // higher values.
    const bool rowsMoved =
        ChartViewSteps::panByDrag(rows.scale, -delta.x(), rows.pixelsPerDivision);
    const bool valuesMoved =
        ChartViewSteps::panByDrag(values.scale, delta.y(), values.pixelsPerDivision);
    AxisScaling::normaliseView(values.scale);
    // Otherwise the press point stays, so that the drag counts whole divisions.
    if (rowsMoved || valuesMoved) {
        pressPoint_ = point;
        chart_.layoutGraph(axisDragGraph_);
    }
}

void ChartInteraction::dragSplitter(QPoint point) {
    const std::vector<int> visible = state_.graphs.visibleIndexes();
    const auto at = std::find(visible.begin(), visible.end(), splitterIndex_);
    if (at == visible.end())
        return;
    const QRect& area = state_.area;
    const int y = ChartSplitter::clampY(point.y(), area.top(), area.bottom());
    const int above =
        ChartSplitter::shareAbove(y, area.top(), area.bottom() - area.top(),
                                  ChartState::kPlotMarginTop, ChartState::kPlotMarginBottom);
    std::vector<int> shares;
    shares.reserve(visible.size());
    for (int index : visible)
        shares.push_back(state_.graphs[index].heightShare);
    shares = ChartSplitter::dragShares(std::move(shares), int(at - visible.begin()), above);
    for (size_t k = 0; k < visible.size(); ++k) {
        ChartGraph& graph = state_.graphs[visible[k]];
        graph.heightShare = shares[k];
        graph.splitterHighlighted = false;
    }
    chart_.layoutChart();
}

void ChartInteraction::hoverSplitters(QPoint point) {
    const int over = splitterAt(point);
    QRegion changed;
    for (int i = 0; i < state_.graphs.count(); ++i) {
        ChartGraph& graph = state_.graphs[i];
        if (graph.splitterHighlighted != (i == over)) {
            graph.splitterHighlighted = i == over;
            changed += graph.splitterBand;
        }
    }
    if (changed.isEmpty())
        return;
    widget_.update(changed);
    if (over >= 0)
        widget_.setCursor(Qt::SizeVerCursor);
    else if (!axisDragActive_)
        widget_.unsetCursor();
}

// ---- Wheel and keys

void ChartInteraction::wheel(const QWheelEvent& event) {
    const Log* log = chart_.currentLog();
    const int delta = event.angleDelta().y();
    if (!log || delta == 0)
        return;
    const QPoint point = event.position().toPoint();
    const int index = valueAxisAt(point);
    if (index < 0)
        return;
    ChartGraph& graph = state_.graphs[index];
    if (graph.channel >= Log::kMaxChannels || log->channel(graph.channel).count() < 2)
        return;
    ChartAxisScale& scale = graph.valueAxis()->scale;
    const int pivot =
        ChartViewSteps::wheelPivot(graph.frameRect.top(), graph.frameRect.bottom(), point.y());
    if (!ChartViewSteps::zoom(scale, pivot, delta >= 1))
        return;
    // Combined graphs share one value range: the layout would merge a lone zoom away again.
    if (state_.combineMode == ChartState::Combined)
        for (int i = 0; i < state_.graphs.count(); ++i)
            if (ChartAxis* other = state_.graphs[i].valueAxis()) {
                other->scale.viewMinimum = scale.viewMinimum;
                other->scale.viewMaximum = scale.viewMaximum;
            }
    chart_.layoutChart();
}

bool ChartInteraction::keyPress(const QKeyEvent& event) {
    const Log* log = chart_.currentLog();
    if (!state_.cursorShown || !log)
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        chart_.setCursorRow(ChartCursor::previousRow(*log, state_.cursorRow));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        chart_.setCursorRow(ChartCursor::nextRow(*log, state_.cursorRow));
        return true;
    default:
        return false;
    }
}

// ---- Menus

void ChartInteraction::openContextMenu(QPoint point, QPoint globalPos) {
    if (!chart_.currentLog())
        return;
    const std::unique_ptr<QMenu> menu = contextMenu(point);
    if (!menu)
        return;
    if (QAction* chosen = menuRunner_(*menu, globalPos))
        runMenuChoice(chosen->data().toInt());
}

std::unique_ptr<QMenu> ChartInteraction::contextMenu(QPoint point) {
    menuKind_ = MenuKind::None;
    const Log* log = chart_.currentLog();
    if (!log)
        return nullptr;
    const int hit = graphAt(point);
    if (hit >= 0) {
        menuGraph_ = hit;
        menuKind_ = MenuKind::Graph;
        return ChartMenus::graphMenu(state_, log, &widget_);
    }
    std::unique_ptr<QMenu> menu = ChartMenus::hiddenGraphsMenu(state_, &widget_);
    if (menu)
        menuKind_ = MenuKind::HiddenGraphs;
    return menu;
}

void ChartInteraction::runMenuChoice(int id) {
    const int count = state_.graphs.count();
    const MenuKind kind = menuKind_;
    menuKind_ = MenuKind::None;
    if (kind == MenuKind::Graph && id >= 1 && id <= count) {
        chart_.wantChannelToggled(id - 1);
    } else if (kind == MenuKind::Graph && id == ChartMenus::zoomAllId(state_)) {
        chart_.resetGraphView(menuGraph_);
        clearDragFlags();
    } else if (kind == MenuKind::HiddenGraphs && id >= 1 && id <= count) {
        showHiddenGraph(id - 1);
        clearDragFlags();
    }
}

void ChartInteraction::showHiddenGraph(int index) {
    const Log* log = chart_.currentLog();
    const int channel = state_.graphs[index].channel;
    const bool marked = log && log->isShown(channel);
    chart_.showGraph(index);
    // The window marks the channel shown and redraws its panels.
    if (!marked)
        chart_.wantChannelToggled(channel);
}

// ---- Drawing

void ChartInteraction::drawOverlay(QPainter& painter) const {
    const Log* log = chart_.currentLog();
    ChartCursor::draw(painter, state_, log);
    if (state_.combineMode != ChartState::Grouped || !log)
        return;
    const QBrush& highlight = state_.pens.splitterHighlight;
    for (int i = 0; i < state_.graphs.count(); ++i) {
        const ChartGraph& graph = state_.graphs[i];
        if (graph.visible && graph.splitterHighlighted)
            painter.fillRect(graph.splitterBand, highlight);
    }
}

// ---- Hit tests

int ChartInteraction::graphAt(QPoint point) const {
    for (int i = 0; i < state_.graphs.count(); ++i) {
        const ChartGraph& graph = state_.graphs[i];
        if (graph.visible && graph.frameRect.contains(point))
            return i;
    }
    return -1;
}

int ChartInteraction::valueAxisAt(QPoint point) const {
    for (int i = 0; i < state_.graphs.count(); ++i) {
        const ChartGraph& graph = state_.graphs[i];
        if (graph.visible && graph.valueAxis() && graph.valueAxis()->hitRect.contains(point))
            return i;
    }
    return -1;
}

int ChartInteraction::splitterAt(QPoint point) const {
    if (state_.combineMode != ChartState::Grouped)
        return -1;
    const int last = state_.graphs.lastVisible();
    for (int i = 0; i < last; ++i) {
        const ChartGraph& graph = state_.graphs[i];
        if (graph.visible && graph.splitterBand.contains(point))
            return i;
    }
    return -1;
}
