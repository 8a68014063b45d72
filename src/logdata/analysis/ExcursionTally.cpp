/*
 * Folds one channel's rows into excursion figures for one limit: a sample beyond the limit opens
 * or extends a run, one within it closes the run. Rows must come in order, and finished() may be
 * asked for at any point because it works on a copy.
 */
#include "logdata/analysis/ExcursionTally.h"

ExcursionTally::ExcursionTally(Side side, const DecimalValue& limit)
    : side_(side), limitNumber_(limit.toDouble()) {
    figures_.limit = limit;
}

// The nearest doubles of two decimals keep their order, so doubles that differ decide; only
// doubles that are equal leave it to the decimals (a limit of 30 against a value of 30.0).
bool ExcursionTally::isBeyond(const DecimalValue& value, double number) const {
    if (number != limitNumber_)
        return side_ == Side::Above ? number > limitNumber_ : number < limitNumber_;
    return side_ == Side::Above ? value >= figures_.limit : value <= figures_.limit;
}

void ExcursionTally::addSample(const DecimalValue& value, double number, int64_t seconds, int row) {
    if (!isBeyond(value, number)) {
        endRun();
        return;
    }
    if (!inRun_) {
        inRun_ = true;
        ++figures_.count;
        runSeconds_ = 0;
        runFirstRow_ = row;
    }
    // Invalid time waits in invalidSeconds_ until another sample beyond the limit claims it: 60 s
    // beyond, 120 s invalid and 60 s beyond make one run of 240 s. endRun() drops what is left
    // unclaimed.
    runSeconds_ += invalidSeconds_ + seconds;
    figures_.seconds += invalidSeconds_;
    invalidSeconds_ = 0;
    runLastRow_ = row;
    figures_.seconds += seconds;
    const double distance = side_ == Side::Above ? number - limitNumber_ : limitNumber_ - number;
    figures_.degreeMinutes += distance * double(seconds) / 60.0;
}

void ExcursionTally::addInvalid(int64_t seconds) {
    if (inRun_)
        invalidSeconds_ += seconds;
}

void ExcursionTally::endRun() {
    invalidSeconds_ = 0;
    if (!inRun_)
        return;
    closeRun(figures_);
    inRun_ = false;
}

void ExcursionTally::closeRun(ExcursionFigures& figures) const {
    // The row test lets a first run of 0 s be recorded, and <= keeps the earlier of two equal
    // runs.
    if (figures.longestFirstRow >= 0 && runSeconds_ <= figures.longestSeconds)
        return;
    figures.longestSeconds = runSeconds_;
    figures.longestFirstRow = runFirstRow_;
    figures.longestLastRow = runLastRow_;
}

ExcursionFigures ExcursionTally::finished() const {
    ExcursionFigures figures = figures_;
    if (inRun_)
        closeRun(figures);
    return figures;
}
