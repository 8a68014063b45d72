/*
 * Maps row times to places on a graph's time axis and makes the tick labels. The constructor fixes
 * the start and the span from the first and last row, and the other methods only read them.
 */
#include "reports/pdf/graph/PdfTimeScale.h"

#include "logdata/values/TimeTexts.h"

#include <algorithm>

namespace {
int64_t roundedUpSpan(int64_t difference, int divisions) {
    // Rounds up to whole seconds per division: 100 s over 7 divisions gives (100 + 6) / 7 = 15, so
    // a span of 105.
    const int64_t steps = difference <= 0 ? 1 : (difference + divisions - 1) / divisions;
    return steps * divisions;
}

// Room for the longest report date and time texts.
constexpr std::size_t kLabelSize = 32;
} // namespace

PdfTimeScale::PdfTimeScale(const std::vector<int64_t>& times, int divisions)
    : hasTimes_(!times.empty()), divisions_(std::max(divisions, 1)) {
    if (hasTimes_)
        first_ = times.front();
    span_ = roundedUpSpan(hasTimes_ ? times.back() - first_ : 0, divisions_);
}

int64_t PdfTimeScale::tickTime(int tick) const {
    // Dividing first loses nothing, because span_ is a multiple of divisions_.
    return first_ + span_ / divisions_ * tick;
}

std::string PdfTimeScale::dateLabel(int tick) const {
    char text[kLabelSize];
    TimeTexts::dateText(tickTime(tick), text, sizeof text);
    return text;
}

std::string PdfTimeScale::timeLabel(int tick) const {
    char text[kLabelSize];
    TimeTexts::timeOfDayText(tickTime(tick), text, sizeof text);
    return text;
}

double PdfTimeScale::fractionOf(int64_t time) const {
    return static_cast<double>(time - first_) / static_cast<double>(span_);
}
