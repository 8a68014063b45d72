#pragma once

#include <cstdint>
#include <vector>

class LogTimeArray;

// Where the time of a row does not follow from the row before it.
struct ClockJump {
    int row = 0;        // the row whose time jumps, counted from 0
    int64_t before = 0; // the time of the row before it
    int64_t after = 0;  // its own time
    bool operator==(const ClockJump&) const = default;
};

// The clock jumps between the rows of a range: a row whose time lies before the time of the row
// before it, or far after it. A log file holds one logging run at one interval: the logger writes
// every row when it falls due and starts a new file for every run, so a wide gap inside a file
// comes from its clock being set (or running wild) while it logged. The repeated hour of the
// autumn change is no jump: the times of the rows already take the winter offset on its second
// pass. Figures that weigh each row by the time to the next, and the verdicts of rules on them,
// are then not to be trusted.
class ClockJumps {
public:
    // A step ahead is a jump when it is longer than this many intervals and the margin. Up to
    // three rows the logger did not write leave a gap, not a jump, and a clock that was moved by
    // under a minute shifts no figure by more than the time the rows already stand for.
    static constexpr int64_t kIntervalsAllowed = 4;
    static constexpr int64_t kMarginSeconds = 60;
    // The jumps kept with their rows; the count goes on beyond them.
    static constexpr int kListedJumps = 10;

    ClockJumps() = default;
    // The jumps between the rows first to last of the times.
    ClockJumps(const LogTimeArray& times, int first, int last);

    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The first kListedJumps of them, in row order.
    const std::vector<ClockJump>& listed() const { return listed_; }

    // Whether a step of the seconds given is longer than a log of that interval can hold.
    static bool isJumpAhead(int64_t step, int64_t interval);

private:
    void add(int row, int64_t before, int64_t after);

    int count_ = 0;
    std::vector<ClockJump> listed_;
};
