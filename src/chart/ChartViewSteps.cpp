#include "chart/ChartViewSteps.h"

#include "chart/axes/AxisScaling.h"
#include "chart/axes/ChartAxis.h"

#include <algorithm>

bool ChartViewSteps::shiftUp(ChartAxisScale& scale) {
    if (scale.step <= DecimalValue(0))
        return false;
    if (scale.viewMaximum + scale.step <= scale.upperLimit) {
        scale.viewMaximum += scale.step;
        scale.viewMinimum += scale.step;
        return true;
    }
    if (scale.viewMaximum < scale.upperLimit) {
        scale.viewMaximum = scale.upperLimit;
        return true;
    }
    return false;
}

bool ChartViewSteps::shiftDown(ChartAxisScale& scale) {
    if (scale.step <= DecimalValue(0))
        return false;
    if (scale.viewMinimum - scale.step >= scale.lowerLimit) {
        scale.viewMinimum -= scale.step;
        scale.viewMaximum -= scale.step;
        return true;
    }
    if (scale.viewMinimum > scale.lowerLimit) {
        scale.viewMinimum = scale.lowerLimit;
        return true;
    }
    return false;
}

bool ChartViewSteps::panByDrag(ChartAxisScale& scale, int delta, int pixelsPerDivision) {
    // An axis without divisions has no pixels per step to count the drag in.
    if (pixelsPerDivision <= 0)
        return false;
    if (delta >= pixelsPerDivision)
        return shiftUp(scale);
    if (delta <= -pixelsPerDivision)
        return shiftDown(scale);
    return false;
}

int ChartViewSteps::wheelPivot(int frameTop, int frameBottom, int y) {
    const int height = frameBottom - frameTop;
    if (height <= 0)
        return 0;
    return std::clamp((frameBottom - y) * 100 / height, 0, 100);
}

bool ChartViewSteps::zoom(ChartAxisScale& scale, int pivot, bool zoomIn) {
    if (zoomIn && scale.viewMaximum - scale.viewMinimum <= scale.minimumSpan)
        return false;
    const DecimalValue unit = DecimalValue(scale.divisions) * scale.step / DecimalValue(1000);
    const DecimalValue below = unit * DecimalValue(pivot);
    const DecimalValue above = unit * DecimalValue(100 - pivot);
    if (zoomIn) {
        scale.viewMinimum += below;
        scale.viewMaximum -= above;
    } else {
        scale.viewMinimum -= below;
        scale.viewMaximum += above;
    }
    AxisScaling::normaliseView(scale);
    return true;
}

void ChartViewSteps::resetToFull(ChartAxis& axis) {
    axis.scale.viewMaximum = axis.fullMaximum;
    axis.scale.viewMinimum = axis.fullMinimum;
}
