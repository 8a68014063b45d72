#include "ExcursionTally.h"

ExcursionTally::ExcursionTally(Side side, const DecimalValue& limit) : side_(side) {
    figures_.limit = limit;
}

bool ExcursionTally::isBeyond(const DecimalValue& value) const {
    return side_ == Side::Above ? value >= figures_.limit : value <= figures_.limit;
}

void ExcursionTally::addSample(const DecimalValue& value, int64_t seconds, int row) {
    if (!isBeyond(value)) {
        addGap();
        return;
    }
    if (!inRun_) {
        inRun_ = true;
        ++figures_.count;
        runSeconds_ = 0;
        runFirstRow_ = row;
    }
    runSeconds_ += seconds;
    runLastRow_ = row;
    figures_.seconds += seconds;
    if (seconds > 0) {
        const DecimalValue distance =
            side_ == Side::Above ? value - figures_.limit : figures_.limit - value;
        figures_.degreeMinutes += distance.toDouble() * double(seconds) / 60.0;
    }
}

void ExcursionTally::addGap() {
    if (!inRun_)
        return;
    closeRun(figures_);
    inRun_ = false;
}

void ExcursionTally::closeRun(ExcursionFigures& figures) const {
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
