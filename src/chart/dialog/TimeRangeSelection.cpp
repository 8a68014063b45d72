/*
 * Checks a chosen time window against the logged span, maps it to rows, and holds the messages for
 * refusals. The constructor fixes the mean interval that the row mapping divides by. The order of
 * use is hasInterval(), then check(), then rows(), with message() giving the text for a fault.
 */
#include "chart/dialog/TimeRangeSelection.h"

#include <algorithm>

namespace {

constexpr TextPair kZoomErrorCaption{u"Zoom Error", u"缩放水平轴"};
constexpr TextPair kStartTimeCaption{u"Start Time Error!", u"开始时间超范围"};
constexpr TextPair kStopTimeCaption{u"Stop Time Error!", u"结束时间超范围"};
constexpr TextPair kStopTooEarlyCaption{u"Stop Time Error!", u"结束时间出错"};

const TimeRangeMessage kTooFewRows{
    {u"Data number is too small to zoom!", u"数据量太小，不必要缩放"}, kZoomErrorCaption};
const TimeRangeMessage kLoggedTimeError{{u"Logged time error", u"载入数据有错误！"},
                                        kZoomErrorCaption};
const TimeRangeMessage kNoFault{};
const TimeRangeMessage kStartBeforeFirst{
    {u"Start time must not be earlier then the logged time!", u"开始时间不能比记录的时间更早！"},
    kStartTimeCaption};
const TimeRangeMessage kStartAfterStop{
    {u"Start time must not be later then the logged time!", u"开始时间不能比记录的时间更晚！"},
    kStartTimeCaption};
const TimeRangeMessage kStopAfterLast{
    {u"Stop time must not be later then the logged time!", u"结束时间不能比记录的时间更晚！"},
    kStopTimeCaption};
const TimeRangeMessage kStopBeforeFirst{
    {u"Stop time must not be earlier then the logged time!", u"结束时间不能比记录的时间更早！"},
    kStopTooEarlyCaption};

} // namespace

TimeRangeSelection::TimeRangeSelection(int64_t firstLogged, int64_t lastLogged, int rowCount)
    : firstLogged_(firstLogged), lastLogged_(lastLogged), rowCount_(rowCount) {
    // Rows have one gap fewer than their count, so a single row would divide by zero; 11 rows over
    // 119 seconds give 119 / 10 = 11.
    if (rowCount >= 2)
        interval_ = (lastLogged - firstLogged) / (rowCount - 1);
}

// Both ends are inclusive and start may equal stop. The first failing test decides, so a start
// before the log is reported even when the stop is wrong too.
TimeRangeSelection::Fault TimeRangeSelection::check(int64_t start, int64_t stop) const {
    if (start < firstLogged_)
        return Fault::StartBeforeFirst;
    if (start > stop)
        return Fault::StartAfterStop;
    if (stop > lastLogged_)
        return Fault::StopAfterLast;
    if (stop < firstLogged_)
        return Fault::StopBeforeFirst;
    return Fault::None;
}

TimeRangeSelection::Rows TimeRangeSelection::rows(int64_t start, int64_t stop) const {
    return {rowAt(start), rowAt(stop)};
}

// Truncating division, kept inside the rows: the mean interval is rounded down, so the last
// time can map beyond the last row.
int TimeRangeSelection::rowAt(int64_t time) const {
    // Besides avoiding a division by zero, this keeps the clamp below valid: with no rows its
    // upper bound of -1 would lie under its lower bound.
    if (!hasInterval() || rowCount_ <= 0)
        return 0;
    // 11 rows over 19 seconds have an interval of 1, so the last time maps to 19 and is held at
    // row 10.
    const int64_t row = (time - firstLogged_) / interval_;
    return int(std::clamp<int64_t>(row, 0, rowCount_ - 1));
}

const TimeRangeMessage& TimeRangeSelection::message(Fault fault) {
    switch (fault) {
    case Fault::StartBeforeFirst:
        return kStartBeforeFirst;
    case Fault::StartAfterStop:
        return kStartAfterStop;
    case Fault::StopAfterLast:
        return kStopAfterLast;
    case Fault::StopBeforeFirst:
        return kStopBeforeFirst;
    case Fault::None:
        break;
    }
    // Reached for None, whose message keeps its default texts; test the fault before showing a
    // box.
    return kNoFault;
}

const TimeRangeMessage& TimeRangeSelection::tooFewRowsMessage() {
    return kTooFewRows;
}

const TimeRangeMessage& TimeRangeSelection::loggedTimeErrorMessage() {
    return kLoggedTimeError;
}
