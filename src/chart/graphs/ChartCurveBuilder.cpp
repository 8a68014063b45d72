/*
 * Turns a channel's samples into the lines that draw its curve, split into a high-alarm, a normal
 * and a low-alarm band. build() scales valid samples to pixels and passes them to the column
 * reducer, which thins each pixel column and hands the rest to the banded curve, where a polyline
 * per band collects pieces. Flushing the reducer and then finishing the curve turns those pieces
 * into lines; the order matters, as the last column is held back until the flush.
 */
#include "chart/graphs/ChartCurveBuilder.h"

#include "chart/graphs/ChartGraph.h"
#include "chart/graphs/ClippedPolyline.h"
#include "logdata/record/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Far beyond any screen or page, yet safe to truncate and to subtract in integers.
constexpr double kPixelBound = 1e8;

int truncated(double pixel) {
    // NaN passes through clamp unchanged, and converting it or an out-of-range double to int is
    // undefined.
    if (std::isnan(pixel))
        return 0;
    return int(std::clamp(pixel, -kPixelBound, kPixelBound));
}

// The three bands a curve is cut into, with a polyline each.
class BandedCurve {
public:
    // Members are built in declaration order, so pieces_ has to stay ahead of lines_, which
    // receives pointers into it. A band whose top lies below its bottom is empty and takes no
    // points.
    BandedCurve(const QRect& high, const QRect& normal, const QRect& low, ChartCurvePicture& out)
        : lines_{ClippedPolyline(high, &pieces_[0]), ClippedPolyline(normal, &pieces_[1]),
                 ClippedPolyline(low, &pieces_[2])},
          used_{high.top() <= high.bottom(), normal.top() <= normal.bottom(),
                low.top() <= low.bottom()},
          out_(out) {}

    void add(QPoint point) {
        // Dropping repeats also keeps pointCount to the points passed on. started_ is tested
        // because last_ begins as (0, 0), which may be a real first point.
        if (started_ && point == last_)
            return;
        // Each band in use gets every point, even those outside it, since a segment can cross a
        // band with both its ends elsewhere.
        for (size_t band = 0; band < lines_.size(); ++band)
            if (used_[band]) {
                if (started_)
                    lines_[band].lineTo(point);
                else
                    lines_[band].moveTo(point);
            }
        started_ = true;
        last_ = point;
        ++out_.pointCount;
    }

    void finish() {
        out_.high = ChartCurveBuilder::linesOf(pieces_[0]);
        out_.normal = ChartCurveBuilder::linesOf(pieces_[1]);
        out_.low = ChartCurveBuilder::linesOf(pieces_[2]);
    }

private:
    std::array<std::vector<QPolygon>, 3> pieces_;
    std::array<ClippedPolyline, 3> lines_;
    std::array<bool, 3> used_;
    ChartCurvePicture& out_;
    bool started_ = false;
    QPoint last_;
};

// Points of one pixel column, kept as its first, lowest, highest and last, in the order they
// came: the polyline through them covers the same pixels as the one through all of them.
class ColumnReducer {
public:
    explicit ColumnReducer(BandedCurve& curve) : curve_(curve) {}

    void add(QPoint point) {
        if (count_ > 0 && point.x() != first_.x())
            flush();
        if (count_ == 0) {
            first_ = low_ = high_ = point;
            lowAt_ = highAt_ = 0;
        } else {
            // y grows downwards, so low_ is the topmost point on screen. Strict comparisons keep
            // the earliest of equal points.
            if (point.y() < low_.y()) {
                low_ = point;
                lowAt_ = count_;
            }
            if (point.y() > high_.y()) {
                high_ = point;
                highAt_ = count_;
            }
        }
        last_ = point;
        ++count_;
    }

    void flush() {
        if (count_ == 0)
            return;
        curve_.add(first_);
        // Heights 50, 80, 70, 20, 60 in one column give lowAt_ 3 and highAt_ 1, so 50, 80, 20, 60
        // are sent on. Where one point plays two parts, the curve drops the repeat.
        if (lowAt_ <= highAt_) {
            curve_.add(low_);
            curve_.add(high_);
        } else {
            curve_.add(high_);
            curve_.add(low_);
        }
        curve_.add(last_);
        count_ = 0;
    }

private:
    BandedCurve& curve_;
    QPoint first_, low_, high_, last_;
    int lowAt_ = 0, highAt_ = 0;
    int count_ = 0;
};

struct Bands {
    QRect high, normal, low;
};

QRect band(const QRect& plot, int top, int bottom) {
    return QRect(QPoint(plot.left(), top), QPoint(plot.right(), bottom));
}

Bands alarmBands(const Log& log, const ChartGraph& graph, ChartCurvePicture& out) {
    const QRect& plot = graph.plotRect;
    Bands bands{band(plot, 1, 0), plot, band(plot, 1, 0)};
    int normalTop = plot.top(), normalBottom = plot.bottom();
    const LogSample& high = log.highLimit(graph.channel);
    if (high.valid) {
        const int y = ChartCurveBuilder::yOf(graph, ChartCurveBuilder::toDouble(high.value));
        if (y >= plot.top()) {
            bands.high = band(plot, plot.top(), y);
            // The limit's own pixel row belongs to the alarm band. In a plot from 100 to 300,
            // limits at 150 and 250 give 100 to 150 high, 151 to 249 normal and 250 to 300 low.
            normalTop = y + 1;
            if (y <= plot.bottom())
                out.highLineY = y;
        }
    }
    const LogSample& low = log.lowLimit(graph.channel);
    if (low.valid) {
        const int y = ChartCurveBuilder::yOf(graph, ChartCurveBuilder::toDouble(low.value));
        if (y <= plot.bottom()) {
            bands.low = band(plot, y, plot.bottom());
            normalBottom = y - 1;
            if (y >= plot.top())
                out.lowLineY = y;
        }
    }
    bands.normal = band(plot, normalTop, normalBottom);
    return bands;
}

} // namespace

double ChartCurveBuilder::toDouble(const DecimalValue& value) {
    static constexpr std::array<double, 23> kPowers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Mantissa and power of ten both exact as doubles: one division rounds as the text would.
    if (value.high() == 0 && value.low() < (uint64_t(1) << 53) && value.scale() < kPowers.size()) {
        const double magnitude = double(value.low()) / kPowers[value.scale()];
        return value.isNegative() ? -magnitude : magnitude;
    }
    return value.toDouble();
}

int ChartCurveBuilder::yOf(const ChartGraph& graph, double value) {
    const ChartPixelScale& s = graph.pixelScale;
    // With the frame's bottom at 400, origin 0, span 100 and 200 pixels, value 25 lands at 400 -
    // 50 = 350.
    return truncated(graph.frameRect.bottom() -
                     (value - s.valueOrigin) / s.valueSpan * s.valuePixels);
}

int ChartCurveBuilder::xOf(const ChartGraph& graph, double row) {
    const ChartPixelScale& s = graph.pixelScale;
    return truncated(graph.frameRect.left() + (row - s.rowOrigin) * s.rowPixels / s.rowSpan);
}

void ChartCurveBuilder::build(const Log& log, ChartGraph& graph) {
    ChartCurvePicture& out = graph.curve;
    out.clear();
    // hasBothAxes() has to hold before valueAxis() is dereferenced, and the channel index before
    // it is used; the positive spans tested next keep the scaling from dividing by zero.
    if (!graph.hasBothAxes() || graph.channel < 0 || graph.channel >= Log::kMaxChannels)
        return;
    const LogChannel& channel = log.channel(graph.channel);
    if (channel.count() < 2 || graph.valueAxis()->scale.divisions == 0 ||
        graph.pixelScale.rowSpan <= 0 || graph.pixelScale.valueSpan <= 0)
        return;
    const Bands bands = alarmBands(log, graph, out);
    BandedCurve curve(bands.high, bands.normal, bands.low, out);
    ColumnReducer columns(curve);
    const int plotRight = graph.plotRect.right();
    const int rows = log.rowCount();
    LogSample sample;
    // Invalid rows are skipped, so the curve joins the valid points on either side of a gap.
    int row = channel.nextValidFrom(int(graph.pixelScale.rowOrigin), &sample);
    // The channel's search ends at the statistics range's last row.
    while (row < rows && sample.valid) {
        const int x = xOf(graph, row);
        columns.add(QPoint(x, yOf(graph, toDouble(sample.value))));
        // Tested after the point is added, so that the curve runs on to the plot's right edge and
        // does not stop at the last point inside.
        if (x > plotRight)
            break;
        row = channel.nextValidFrom(row + 1, &sample);
    }
    columns.flush();
    curve.finish();
}

std::vector<QLine> ChartCurveBuilder::linesOf(const std::vector<QPolygon>& pieces) {
    std::vector<QLine> lines;
    for (const QPolygon& piece : pieces) {
        // A lone point has no segment, so a line of zero length stands for it.
        if (piece.size() == 1)
            lines.emplace_back(piece[0], piece[0]);
        for (qsizetype i = 0; i + 1 < piece.size();) {
            // A run of points in one column: the chain between them covers lowest to highest.
            qsizetype end = i;
            int top = piece[i].y();
            int bottom = top;
            while (end + 1 < piece.size() && piece[end + 1].x() == piece[i].x()) {
                ++end;
                top = std::min(top, piece[end].y());
                bottom = std::max(bottom, piece[end].y());
            }
            // (5,10), (5,30), (5,20), (6,25) become a vertical from 10 to 30 in column 5, then a
            // link from (5,20) to (6,25). The link leaves from the run's last point, as the curve
            // did.
            if (end > i)
                lines.emplace_back(piece[i].x(), top, piece[i].x(), bottom);
            if (end + 1 < piece.size())
                lines.emplace_back(piece[end], piece[end + 1]);
            i = end + 1;
        }
    }
    return lines;
}
