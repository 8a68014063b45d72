#include "chart/graphs/ClippedPolyline.h"

#include <algorithm>
#include <cstdint>

ClippedPolyline::ClippedPolyline(const QRect& clip, std::vector<QPolygon>* pieces)
    : clip_(clip), pieces_(pieces) {}

void ClippedPolyline::moveTo(QPoint point) {
    last_ = point;
    lastOutside_ = !isInside(point);
}

void ClippedPolyline::lineTo(QPoint point) {
    if (point == last_)
        return;
    const bool outside = !isInside(point);
    if (!lastOutside_ && !outside) {
        draw(last_, point);
    } else {
        QPoint found[2];
        const int count = crossings(point, found);
        if (lastOutside_ && outside) {
            if (count == 2)
                draw(found[0], found[1]);
        } else if (lastOutside_) {
            if (count >= 1)
                draw(found[0], point);
        } else if (count >= 1) {
            draw(last_, found[0]);
        }
    }
    last_ = point;
    lastOutside_ = outside;
}

bool ClippedPolyline::isInside(QPoint point) const {
    return point.x() >= clip_.left() && point.x() <= clip_.right() && point.y() >= clip_.top() &&
           point.y() <= clip_.bottom();
}

int ClippedPolyline::crossings(QPoint point, QPoint found[2]) const {
    const int64_t x0 = last_.x(), y0 = last_.y(), x1 = point.x(), y1 = point.y();
    int count = 0;
    auto keep = [&](int64_t x, int64_t y) {
        const QPoint at{int(x), int(y)};
        // Through a corner two edges give the same point: it counts once.
        if (count < 2 && isInside(at) && (count == 0 || found[0] != at))
            found[count++] = at;
    };
    for (const int64_t edge : {int64_t(clip_.left()), int64_t(clip_.right())})
        if (x0 != x1 && std::min(x0, x1) <= edge && edge <= std::max(x0, x1))
            keep(edge, y0 + (edge - x0) * (y1 - y0) / (x1 - x0));
    for (const int64_t edge : {int64_t(clip_.top()), int64_t(clip_.bottom())})
        if (y0 != y1 && std::min(y0, y1) <= edge && edge <= std::max(y0, y1))
            keep(x0 + (edge - y0) * (x1 - x0) / (y1 - y0), edge);
    return count;
}

void ClippedPolyline::draw(QPoint from, QPoint to) {
    if (pieces_->empty() || pieces_->back().isEmpty() || pieces_->back().last() != from)
        pieces_->push_back(QPolygon{from});
    pieces_->back().append(to);
}
