#include "chart/ChartCursor.h"

#include "chart/ChartState.h"
#include "chart/graphs/ChartCurveBuilder.h"
#include "logdata/record/Log.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoDistance = 9999999999999.9;

// A row from a computed position, kept to the range before it becomes an integer.
int rowWithin(double row, int first, int last) {
    if (!(row >= first)) // also a NaN from an empty frame
        return first;
    return row > last ? last : int(row);
}

void addFrameLines(std::vector<QLine>& out, const ChartGraph& graph, bool vertical) {
    const QRect& frame = graph.frameRect;
    const QPoint at = graph.cursorPoint;
    if (vertical)
        out.emplace_back(at.x(), frame.top(), at.x(), frame.bottom());
    out.emplace_back(frame.left(), at.y(), frame.right(), at.y());
}

} // namespace

int ChartCursor::clampToRange(const Log& log, int row) {
    const int first = log.rangeStart(), last = log.effectiveRangeEnd();
    return last < first ? first : std::clamp(row, first, last);
}

int ChartCursor::previousRow(const Log& log, int row) {
    return row <= log.rangeStart() ? log.effectiveRangeEnd() : clampToRange(log, row - 1);
}

int ChartCursor::nextRow(const Log& log, int row) {
    return row >= log.effectiveRangeEnd() ? log.rangeStart() : clampToRange(log, row + 1);
}

int ChartCursor::nearestRow(const Log& log, const ChartGraph& graph, QPoint point) {
    const int first = log.rangeStart(), last = log.effectiveRangeEnd();
    if (!graph.hasBothAxes() || graph.channel < 0 || graph.channel >= Log::kMaxChannels)
        return clampToRange(log, first);
    const ChartAxisScale& rows = graph.rowAxis()->scale;
    const ChartAxisScale& values = graph.valueAxis()->scale;
    const QRect& frame = graph.frameRect;
    const double width = frame.right() - frame.left();
    const double ox = std::trunc(ChartCurveBuilder::toDouble(rows.origin));
    const double sx = ChartCurveBuilder::toDouble(rows.step);
    const double x = point.x() - frame.left();
    const int r0 =
        rowWithin(std::trunc((x - 0.1) / width * rows.divisions * sx + 0.5) + ox, first, last);
    const int r1 =
        rowWithin(std::trunc((x + 1.1) / width * rows.divisions * sx + 0.5) + ox, first, last);
    const double oy = ChartCurveBuilder::toDouble(values.origin);
    const double sy = ChartCurveBuilder::toDouble(values.step);
    const double clicked = (frame.bottom() - point.y() + 0.3) / (frame.bottom() - frame.top()) *
                               (values.divisions * sy) +
                           oy;
    const LogChannel& channel = log.channel(graph.channel);
    double best = kNoDistance;
    int answer = r0;
    for (int r = r0; r <= r1; ++r) {
        LogSample sample;
        channel.nextValidFrom(r, &sample);
        // Past the last value there is nothing to compare with.
        if (!sample.valid)
            continue;
        const double distance = std::fabs(ChartCurveBuilder::toDouble(sample.value) - clicked);
        if (distance < best) {
            best = distance;
            answer = r;
        }
    }
    return clampToRange(log, answer);
}

void ChartCursor::placePoints(ChartState& state, const Log& log) {
    const int row = state.cursorRow;
    for (int i = 0; i < state.graphs.count(); ++i) {
        ChartGraph& graph = state.graphs[i];
        if (!graph.visible || !graph.hasBothAxes() || graph.channel >= Log::kMaxChannels)
            continue;
        LogSample sample;
        log.channel(graph.channel).nextValidFrom(row, &sample);
        const ChartPixelScale& s = graph.pixelScale;
        const QRect& frame = graph.frameRect;
        const double x =
            (row - s.rowOrigin) / s.rowSpan * (frame.right() - frame.left()) + frame.left();
        const double y = (ChartCurveBuilder::toDouble(sample.value) - s.valueOrigin) / s.valueSpan *
                             (frame.top() - frame.bottom()) +
                         frame.bottom();
        graph.cursorPoint = QPoint(std::isfinite(x) ? int(x) : frame.left(),
                                   std::isfinite(y) ? int(y) : frame.bottom());
    }
}

std::vector<QLine> ChartCursor::lines(const ChartState& state, const Log* log) {
    std::vector<QLine> out;
    const int first = state.graphs.firstVisible();
    if (!state.cursorShown || !log || first < 0)
        return out;
    const bool grouped = state.combineMode == ChartState::Grouped;
    for (int i = 0; i < state.graphs.count(); ++i) {
        const ChartGraph& graph = state.graphs[i];
        if (graph.visible)
            addFrameLines(out, graph, grouped || i == first);
    }
    return out;
}

QRegion ChartCursor::region(const std::vector<QLine>& lines) {
    QRegion out;
    for (const QLine& line : lines)
        out += QRect(line.p1(), line.p2()).normalized();
    return out;
}

void ChartCursor::draw(QPainter& painter, const ChartState& state, const Log* log) {
    const std::vector<QLine> cursor = lines(state, log);
    if (cursor.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(state.pens.cursor);
    painter.drawLines(cursor.data(), int(cursor.size()));
    painter.restore();
}
