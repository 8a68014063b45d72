#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <vector>

// A polyline cut to a rectangle (edges inclusive), point by point, into the pieces that lie
// inside it. Pieces that join end to start stay one polygon, so a curve inside its band is a
// single polygon. Crossings are found in integer arithmetic, as on the device's own charts.
class ClippedPolyline {
public:
    ClippedPolyline(const QRect& clip, std::vector<QPolygon>* pieces);

    void moveTo(QPoint point);
    void lineTo(QPoint point);

private:
    bool isInside(QPoint point) const;
    // The points where the segment from last_ to point meets the rectangle's edges, at most two.
    int crossings(QPoint point, QPoint found[2]) const;
    void draw(QPoint from, QPoint to);

    QRect clip_;
    std::vector<QPolygon>* pieces_;
    QPoint last_;
    bool lastOutside_ = true;
};
