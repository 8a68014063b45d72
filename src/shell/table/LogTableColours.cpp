/*
 * Chooses the two colours a table cell is drawn with, the row's background and the text. Each
 * public function runs through its tests in a fixed order and the first match wins, so that order
 * is the rule. The text reaches the channel's own colours only for an unselected row inside the
 * statistics range. Without a log, only the highlight matters.
 */
#include "shell/table/LogTableColours.h"

#include "logdata/record/Log.h"

namespace {

const QColor kHighlightBackground(0, 0, 255);
const QColor kRangeEndBackground(180, 200, 255);
const QColor kInRangeBackground(230, 235, 255);
const QColor kOutsideBackground(255, 255, 255);
const QColor kOutsideText(150, 150, 150);
const QColor kHiddenChannelText(150, 150, 150);
const QColor kAlarmText(255, 0, 0);
const QColor kNormalText(0, 0, 0);
const QColor kHighlightText(255, 255, 255);

// Number, date and time come before the first channel column.
constexpr int kFirstChannelColumn = 3;

// Both ends belong to the range: from 10 to 20, rows 10 and 20 are inside, 9 and 21 outside.
bool isOutsideRange(const Log& log, int row) {
    return row < log.rangeStart() || row > log.effectiveRangeEnd();
}

} // namespace

QColor LogTableColours::rowBackground(const Log* log, int row, bool highlighted) {
    if (highlighted)
        return kHighlightBackground;
    if (!log)
        return kOutsideBackground;
    const int start = log->rangeStart();
    const int end = log->effectiveRangeEnd();
    if (row == start || row == end)
        return kRangeEndBackground;
    if (row > start && row < end)
        return kInRangeBackground;
    return kOutsideBackground;
}

QColor LogTableColours::cellTextColour(const Log* log, int row, int column, bool highlighted) {
    // Tested before the highlight, the reverse of rowBackground(): a selected row outside the
    // range has grey text on blue.
    if (log && isOutsideRange(*log, row))
        return kOutsideText;
    if (highlighted)
        return kHighlightText;
    // With 4 model channels, columns 3 to 6 become channels 0 to 3; column 7 is black.
    if (!log || column < kFirstChannelColumn ||
        column >= kFirstChannelColumn + log->modelChannelCount())
        return kNormalText;
    return channelTextColour(*log, row, column - kFirstChannelColumn);
}

QColor LogTableColours::channelTextColour(const Log& log, int row, int channel) {
    // Tested first, so an alarm in a hidden channel is grey, not red.
    if (!log.isShown(channel))
        return kHiddenChannelText;
    return log.isAlarm(row, channel) ? kAlarmText : kNormalText;
}
