#pragma once

#include "logdata/values/TextTables.h"

#include <cstdint>

// A message box of the time range dialog: its text and caption in both languages.
struct TimeRangeMessage {
    TextPair text;
    TextPair caption;
};

// The logged span of a log (the local times of its first and last row) and the choice of a time
// window inside it, turned into the rows of the statistics range. The rows are taken as evenly
// spaced at the mean interval, so a time between two rows maps to the earlier one.
class TimeRangeSelection {
public:
    // The refusals of a chosen window, in the order they are checked.
    enum class Fault {
        None,
        StartBeforeFirst,
        StartAfterStop,
        StopAfterLast,
        StopBeforeFirst,
    };

    struct Rows {
        int first = 0;
        int last = 0;
    };

    TimeRangeSelection(int64_t firstLogged, int64_t lastLogged, int rowCount);

    // The row axis needs more rows than divisions to be zoomed at all.
    static bool tooFewRows(int rowCount, int divisions) { return divisions >= rowCount; }

    int64_t firstLogged() const { return firstLogged_; }
    int64_t lastLogged() const { return lastLogged_; }
    // (last - first) / (rows - 1) in whole seconds, truncated; 0 with fewer than two rows.
    int64_t interval() const { return interval_; }
    bool spansNoTime() const { return firstLogged_ == lastLogged_; }
    // Without a positive interval no time maps to a row (rows within one second, or times that
    // run backwards).
    bool hasInterval() const { return interval_ > 0; }

    Fault check(int64_t start, int64_t stop) const;
    // The rows of a window that passed check(), inside the log's rows; needs hasInterval().
    Rows rows(int64_t start, int64_t stop) const;

    static const TimeRangeMessage& message(Fault fault);
    static const TimeRangeMessage& tooFewRowsMessage();
    static const TimeRangeMessage& loggedTimeErrorMessage();

private:
    int rowAt(int64_t time) const;

    int64_t firstLogged_ = 0;
    int64_t lastLogged_ = 0;
    int64_t interval_ = 0;
    int rowCount_ = 0;
};
