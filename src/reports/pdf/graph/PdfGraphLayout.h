#pragma once

// A point on a report page, in points from the bottom left.
struct PdfPoint {
    float x = 0;
    float y = 0;
    bool operator==(const PdfPoint&) const = default;
};

// Where the parts of one time graph stand in its box: the number of time and value divisions
// that fit, the plot's top-left corner (the tip of the value axis), the origin and the end of
// the time axis. The room on the left holds the rotated channel title and the value labels,
// whose width (labelWidth) is that of the widest label "-100.0" in the label font.
class PdfGraphLayout {
public:
    static constexpr float kTitleSize = 14;
    static constexpr float kLabelSize = 8;
    static constexpr float kTimePitch = 64;  // points per time division
    static constexpr float kValuePitch = 20; // points per value division
    static constexpr float kArrowRoom = 15;  // above the top grid line, for the arrow head
    static constexpr float kGap = 2;
    // The widest value label, measured to place the value axis.
    static constexpr const char* kWidestLabel = "-100.0";

    PdfGraphLayout(float x, float y, float width, float height, float labelWidth);

    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float labelWidth() const { return labelWidth_; }

    int timeDivisions() const { return timeDivisions_; }
    int valueDivisions() const { return valueDivisions_; }
    // A box too small for one division either way has no graph to draw.
    bool hasRoom() const { return timeDivisions_ >= 1 && valueDivisions_ >= 1; }
    // From the top of the box down to the tip of the value axis.
    float topGap() const;

    PdfPoint plotTopLeft() const;
    PdfPoint origin() const;
    PdfPoint timeAxisEnd() const;
    // From the origin to the last tick of each axis.
    float gridWidth() const { return timeDivisions_ * kTimePitch; }
    float gridHeight() const { return valueDivisions_ * kValuePitch; }
    // From the origin up to the tip of the value axis.
    float plotHeight() const { return plotTopLeft().y - origin().y; }

private:
    float x_;
    float y_;
    float width_;
    float height_;
    float labelWidth_;
    int timeDivisions_;
    int valueDivisions_;
};
