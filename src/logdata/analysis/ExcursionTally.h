#pragma once

#include "logdata/values/DecimalValue.h"

#include <cstdint>

// What one channel's rows did at or beyond one limit over a stretch of rows. Times are those a
// row holds until the next row; values and limit are in the channel's unit.
struct ExcursionFigures {
    DecimalValue limit;
    int64_t seconds = 0; // all the time at or beyond the limit
    int count = 0;       // runs of consecutive rows at or beyond it
    // The run of the most time (the first of equals); rows -1 when there was no run.
    int64_t longestSeconds = 0;
    int longestFirstRow = -1;
    int longestLastRow = -1;
    // The distance beyond the limit times the time there, in unit-minutes.
    double degreeMinutes = 0;
};

// Counts the excursions of one channel beyond one limit, row by row in the order of the rows.
// A row is beyond a high limit at or above it, beyond a low limit at or below it, as the
// logger's alarm and the data table's alarm colour have it. Invalid samples between two
// samples beyond the limit continue the run, their time counted as beyond: what the logger did
// not record must not make an excursion look shorter. Elsewhere they end a run and count
// nothing. Their time adds no degree-minutes, having no distance from the limit.
class ExcursionTally {
public:
    enum class Side { Above, Below };

    ExcursionTally(Side side, const DecimalValue& limit);

    // A valid sample of the row, which holds for seconds until the next row; number is the
    // value as a double (the pass converts each sample once for every tally).
    void addSample(const DecimalValue& value, double number, int64_t seconds, int row);
    // A row without a valid sample, which holds for seconds until the next row.
    void addInvalid(int64_t seconds);
    // The figures, the run still open at the last row counted in.
    ExcursionFigures finished() const;

    Side side() const { return side_; }

private:
    bool isBeyond(const DecimalValue& value, double number) const;
    void closeRun(ExcursionFigures& figures) const;
    void endRun();

    Side side_;
    ExcursionFigures figures_;
    double limitNumber_;
    bool inRun_ = false;
    int64_t runSeconds_ = 0;
    // The time of the invalid samples since the run's last sample beyond the limit.
    int64_t invalidSeconds_ = 0;
    int runFirstRow_ = -1;
    int runLastRow_ = -1;
};
