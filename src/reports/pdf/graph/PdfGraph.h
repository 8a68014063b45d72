#pragma once

#include "logdata/values/DecimalValue.h"
#include "reports/pdf/PdfCanvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one graph of a report shows: one channel of a log over all of its rows.
struct PdfGraphData {
    std::string title;          // the channel's name with its unit, 8-bit in the report's code page
    int colourIndex = 0;        // the channel's index: its curve colour
    bool chinese = false;       // a Chinese report (its title line starts higher above the title)
    std::vector<int64_t> times; // each row's local time, seconds since 1970
    std::vector<std::optional<DecimalValue>> values; // each row's value; none when invalid
    DecimalValue maximum; // the channel's statistics over the statistics range
    DecimalValue minimum;
    std::optional<DecimalValue> high; // the alarm limits that are set
    std::optional<DecimalValue> low;
};

// One time graph of the report's graph set: grid, axes, value and time scales, the rotated
// channel title, alarm lines and the curve, drawn into a box of width × height whose top-left
// corner is (x, y).
class PdfGraph {
public:
    static void draw(const PdfCanvas& canvas, float x, float y, float width, float height,
                     const PdfGraphData& data);
};
