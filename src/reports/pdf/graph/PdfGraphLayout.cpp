#include "reports/pdf/graph/PdfGraphLayout.h"

#include <cmath>

namespace {
// The room that the time labels' last tick needs to its right: six characters of the label
// font at an average width of 0.62 of its size.
constexpr double kLastLabelRoom = 8 * 6 * 0.62;
// Below the origin: the two lines of time labels.
constexpr float kTimeLabelRoom = 22;

int timeDivisionsOf(float width) {
    using L = PdfGraphLayout;
    const double room = width - L::kTitleSize - L::kGap - kLastLabelRoom - L::kGap;
    return static_cast<int>(std::floor(room / L::kTimePitch)) - 1;
}

int valueDivisionsOf(float height) {
    return static_cast<int>(std::floor((height - kTimeLabelRoom) / PdfGraphLayout::kValuePitch)) -
           1;
}
} // namespace

PdfGraphLayout::PdfGraphLayout(float x, float y, float width, float height, float labelWidth)
    : x_(x), y_(y), width_(width), height_(height), labelWidth_(labelWidth),
      timeDivisions_(timeDivisionsOf(width)), valueDivisions_(valueDivisionsOf(height)) {}

float PdfGraphLayout::topGap() const {
    return (height_ - kTimeLabelRoom) - gridHeight() - kArrowRoom;
}

PdfPoint PdfGraphLayout::plotTopLeft() const {
    return {x_ + kTitleSize + labelWidth_ + kGap + kGap, y_ - topGap()};
}

PdfPoint PdfGraphLayout::origin() const {
    const PdfPoint top = plotTopLeft();
    return {top.x, top.y - kArrowRoom - gridHeight()};
}

PdfPoint PdfGraphLayout::timeAxisEnd() const {
    return {x_ + width_, origin().y};
}
