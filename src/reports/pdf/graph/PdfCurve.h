#pragma once

#include "logdata/values/DecimalValue.h"
#include "reports/pdf/graph/PdfAlarmBand.h"
#include "reports/pdf/graph/PdfGraphLayout.h"
#include "reports/pdf/graph/PdfTimeScale.h"
#include "reports/pdf/graph/PdfValueScale.h"

#include <cstdint>
#include <optional>
#include <vector>

// One stroke of a graph's curve: a dot where a line starts, or a line between two points; red
// when it is in alarm, else in the channel's colour.
struct PdfCurveMark {
    enum class Kind { Dot, Segment };
    Kind kind = Kind::Segment;
    PdfPoint from;
    PdfPoint to;
    bool alarm = false;
    bool operator==(const PdfCurveMark&) const = default;
};

// The curve of one graph as the strokes that draw it, over all rows of the log in order. A
// line starts with a dot at the first valid row and at the first valid row after an invalid
// one, and joins every further valid row to the one before. A line whose ends differ in alarm
// state is split where it meets the limit line, each part in the colour of its own end; a
// level line between states is red. A line that repeats the one before on the spot is left out.
class PdfCurve {
public:
    // The dot's diagonal, long enough to leave a mark of the line's width.
    static constexpr float kDotSize = 0.3f;

    PdfCurve(const PdfGraphLayout& layout, const PdfTimeScale& timeScale,
             const PdfValueScale& valueScale, const PdfAlarmBand& alarms);

    std::vector<PdfCurveMark> marks(const std::vector<int64_t>& times,
                                    const std::vector<std::optional<DecimalValue>>& values) const;

    PdfPoint pointOf(int64_t time, const DecimalValue& value) const;
    // The height of a value on the page, also where the alarm lines stand.
    float yOf(const DecimalValue& value) const;

private:
    struct Vertex {
        PdfPoint point;
        DecimalValue value;
        bool alarm = false;
    };
    void appendSplit(std::vector<PdfCurveMark>& marks, const Vertex& from, const Vertex& to) const;

    PdfPoint origin_;
    float gridWidth_;
    float gridHeight_;
    PdfTimeScale timeScale_;
    PdfValueScale valueScale_;
    PdfAlarmBand alarms_;
};
