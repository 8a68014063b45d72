#include "reports/pdf/graph/PdfCurve.h"

#include <algorithm>

namespace {
// Points far off the page (a value or time far outside the scales) are brought back to where
// libharu still writes them as they are; the graph's clip keeps them off the rest of the page.
constexpr double kFarthest = 30000;

float onPage(double coordinate) {
    return static_cast<float>(std::clamp(coordinate, -kFarthest, kFarthest));
}

PdfCurveMark dotAt(PdfPoint point, bool alarm) {
    const PdfPoint end{point.x + PdfCurve::kDotSize, point.y + PdfCurve::kDotSize};
    return {PdfCurveMark::Kind::Dot, point, end, alarm};
}

PdfCurveMark segment(PdfPoint from, PdfPoint to, bool alarm) {
    return {PdfCurveMark::Kind::Segment, from, to, alarm};
}
} // namespace

PdfCurve::PdfCurve(const PdfGraphLayout& layout, const PdfTimeScale& timeScale,
                   const PdfValueScale& valueScale, const PdfAlarmBand& alarms)
    : origin_(layout.origin()), gridWidth_(layout.gridWidth()), gridHeight_(layout.gridHeight()),
      timeScale_(timeScale), valueScale_(valueScale), alarms_(alarms) {}

PdfPoint PdfCurve::pointOf(int64_t time, const DecimalValue& value) const {
    return {onPage(origin_.x + timeScale_.fractionOf(time) * gridWidth_), yOf(value)};
}

float PdfCurve::yOf(const DecimalValue& value) const {
    return onPage(origin_.y + valueScale_.fractionOf(value) * gridHeight_);
}

std::vector<PdfCurveMark>
PdfCurve::marks(const std::vector<int64_t>& times,
                const std::vector<std::optional<DecimalValue>>& values) const {
    std::vector<PdfCurveMark> marks;
    std::optional<Vertex> previous;
    bool lineDrawn = false; // the mark before the current point was a line, not a dot
    const size_t rows = std::min(times.size(), values.size());
    for (size_t row = 0; row < rows; ++row) {
        if (!values[row]) {
            previous.reset();
            continue;
        }
        const DecimalValue& value = *values[row];
        const Vertex current{pointOf(times[row], value), value, alarms_.isAlarm(value)};
        if (!previous) {
            marks.push_back(dotAt(current.point, current.alarm));
            lineDrawn = false;
        } else if (previous->alarm != current.alarm) {
            appendSplit(marks, *previous, current);
            lineDrawn = true;
        } else if (!(lineDrawn && previous->point == current.point)) {
            marks.push_back(segment(previous->point, current.point, current.alarm));
            lineDrawn = true;
        }
        previous = current;
    }
    return marks;
}

// The line between a point in alarm and one that is not, split on the limit line that the
// alarm end lies beyond. The alarm test has a margin, so an alarm end can lie just short of
// its limit line: the split then stays on the line's own end instead of running past it.
void PdfCurve::appendSplit(std::vector<PdfCurveMark>& marks, const Vertex& from,
                           const Vertex& to) const {
    const PdfPoint a = from.point;
    const PdfPoint b = to.point;
    if (a.y == b.y) {
        marks.push_back(segment(a, b, true));
        return;
    }
    const Vertex& alarmEnd = from.alarm ? from : to;
    const DecimalValue& limit =
        alarms_.isHighAlarm(alarmEnd.value) ? alarms_.high() : alarms_.low();
    const float limitY = std::clamp(yOf(limit), std::min(a.y, b.y), std::max(a.y, b.y));
    const float along = (limitY - a.y) / (b.y - a.y);
    const PdfPoint crossing{a.x + along * (b.x - a.x), limitY};
    marks.push_back(segment(a, crossing, from.alarm));
    marks.push_back(segment(crossing, b, to.alarm));
}
