#include "logdata/analysis/ClockJumps.h"

#include "logdata/record/LogTimeArray.h"

#include <algorithm>
#include <cstdint>

ClockJumps::ClockJumps(const LogTimeArray& times, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, times.count() - 1);
    // The spacing in force: the last step ahead that was no jump, 0 before the first one.
    int64_t interval = 0;
    for (int row = first + 1; row <= last; ++row) {
        const int64_t step = times.at(row) - times.at(row - 1);
        if (step < 0) {
            add(row, times.at(row - 1), times.at(row));
            continue;
        }
        // A new log interval set while logging shows as a longer step that the steps after it
        // keep; a clock set ahead shows as one long step between steps of the old spacing.
        const int64_t next = row < last ? times.at(row + 1) - times.at(row) : 0;
        if (isJumpAhead(step, std::max(interval, next)))
            add(row, times.at(row - 1), times.at(row));
        else if (step > 0)
            interval = step;
    }
}

bool ClockJumps::isJumpAhead(int64_t step, int64_t interval) {
    // Times far from today (a year of nine digits) must not overflow the limit.
    constexpr int64_t kLargestInterval = (INT64_MAX - kMarginSeconds) / kIntervalsAllowed;
    return interval > 0 && interval <= kLargestInterval &&
           step > kIntervalsAllowed * interval + kMarginSeconds;
}

void ClockJumps::add(int row, int64_t before, int64_t after) {
    ++count_;
    if (listed_.size() < size_t(kListedJumps))
        listed_.push_back({row, before, after});
}
