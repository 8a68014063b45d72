#pragma once

#include <QColor>

class Log;

// The colours of the data table: the statistics range and the selection tint whole rows, the
// time and number columns stay black, and a channel's cell is grey while the channel is hidden
// and red while its sample is an alarm. Kept apart from the widget so the rules can be checked
// without drawing.
class LogTableColours {
public:
    static QColor rowBackground(const Log* log, int row, bool highlighted);
    static QColor cellTextColour(const Log* log, int row, int column, bool highlighted);

private:
    static QColor channelTextColour(const Log& log, int row, int channel);
};
