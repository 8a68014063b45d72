#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The time axis of one graph: from the log's first row time over a span of whole seconds that
// the divisions share equally, each tick labelled with its date and its time of day.
class PdfTimeScale {
public:
    PdfTimeScale(const std::vector<int64_t>& times, int divisions);

    // A log without rows has no times to label.
    bool hasTimes() const { return hasTimes_; }
    int64_t first() const { return first_; }
    // The time from the first row to the last, rounded up to a multiple of the divisions; never
    // shorter than one second per division, so a log whose rows all carry one time (or run
    // backwards) still has an axis.
    int64_t span() const { return span_; }
    int divisions() const { return divisions_; }

    int64_t tickTime(int tick) const;      // tick 0 … divisions()
    std::string dateLabel(int tick) const; // "2014-03-05"
    std::string timeLabel(int tick) const; // "09:05:00"
    // Where a time stands on the axis: 0 at the first row, 1 at first + span.
    double fractionOf(int64_t time) const;

private:
    bool hasTimes_;
    int64_t first_ = 0;
    int64_t span_;
    int divisions_;
};
