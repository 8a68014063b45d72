#pragma once

#include "protocol/messages/DecodedResponses.h"

#include <QString>
#include <array>

class Log;
class ModelRow;

// The alarm limits a logger holds, put on its live log as the texts of the "Alarm Max." and
// "Alarm Min." rows the logger writes into the file only when logging ends: "OFF", or the
// number in the unit of the channel's column. While the file has no such rows, the live log
// is shown, coloured, counted and saved with these; the rows, once they come, are the file's
// own word and stay.
class LiveLogLimits {
public:
    struct ChannelTexts {
        bool known = false; // false: the logger's limits are not in the column's unit
        QString high;
        QString low;
    };
    using Texts = std::array<ChannelTexts, 4>;

    // The texts of each channel of the log (after its header) as the logger's limits give them.
    static Texts of(const Log& log, const AlarmLimits& limits, const ModelRow& model);
    // Puts the texts on each channel of the log whose limits the file has not given; true when
    // a text changed.
    static bool putOn(Log& log, const AlarmLimits& limits, const ModelRow& model);
    // True when a limit the log holds differs from the logger's (a limit switched off on one
    // side only, or another value).
    static bool differ(const Log& log, const AlarmLimits& limits, const ModelRow& model);
    // A limit in tenths as the logger writes it: "20", "20.5", "-0.5".
    static QString limitText(int tenths);

private:
    static bool sameLimit(const QString& held, const QString& logger);
    static ChannelTexts channelTexts(int k, int upper, int lower, int unit, const ModelRow& model);
    // The unit slot of channel k's column (0 ℃ or the sensor's one unit, 1 °F); -1 when the
    // column's unit is none of the channel's.
    static int columnUnitSlot(const Log& log, int k, const ModelRow& model);
};
