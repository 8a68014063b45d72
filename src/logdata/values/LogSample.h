#pragma once

#include "logdata/values/DecimalValue.h"

#include <QStringView>
#include <cstdint>
#include <string_view>

// One measured value of a channel, or an alarm limit (then valid means "the limit is set").
// A key point is a sample the chart must draw: in a run of equal valid values only the first
// and the last are key points.
struct LogSample {
    DecimalValue value;
    uint8_t valid = 0;
    uint8_t keyPoint = 0;

    // The sample a value text of a log row stands for: a plain decimal number gives a valid
    // sample, any other text (the logger's "N/A", "Error", ...) value 0 and not valid. A sign
    // or a point without any digit ("+", "-", ".") is no number, nor is the empty text: a
    // reading the logger did not write is missing, not 0.
    // A number the decimal type cannot hold (beyond its 96-bit mantissa, or with digits other
    // than 0 beyond 28 places) is not valid either.
    static LogSample fromText(QStringView text);
    static LogSample fromLatin1(std::string_view text);
};
