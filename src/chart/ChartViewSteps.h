#pragma once

class ChartAxis;
struct ChartAxisScale;

// What a pan, a wheel step and a reset do to the view of an axis. The view moves in whole
// steps and never leaves the axis limits; each function says whether the view changed.
class ChartViewSteps {
public:
    // Both ends one step up; at the upper limit only the maximum goes up to it.
    static bool shiftUp(ChartAxisScale& scale);
    // Both ends one step down; at the lower limit only the minimum goes down to it.
    static bool shiftDown(ChartAxisScale& scale);
    // A drag of delta pixels along an axis with that many pixels per division: one step once
    // the drag covers a whole division, up for a positive delta.
    static bool panByDrag(ChartAxisScale& scale, int delta, int pixelsPerDivision);

    // The pivot of a wheel step, 0 at the frame bottom to 100 at its top.
    static int wheelPivot(int frameTop, int frameBottom, int y);
    // A tenth of the axis length spread around the pivot: outward when zooming out, inward when
    // zooming in unless the view is already at its minimum span. Then the view is normalised.
    static bool zoom(ChartAxisScale& scale, int pivot, bool zoomIn);

    // The view back to the axis' full range.
    static void resetToFull(ChartAxis& axis);
};
