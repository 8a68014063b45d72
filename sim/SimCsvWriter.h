#pragma once

#include "SimAlarmLimits.h"
#include "SimChannels.h"
#include "protocol/messages/DeviceDateTime.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// One measurement column of a log: its title and the unit slot its values are written in.
struct SimCsvColumn {
    QByteArray title; // "T1.(C)"
    int unitSlot = 0;
};

// The CSV text the logger writes: a header row "Date,Time," and one title per channel, one row
// per record ("2024-03-05,08:00:00,24.0,46.0", "N/A" for a channel without a value), and, when
// the log is finished, the property rows Model, Serial No., Name, Alarm Max. and Alarm Min.
// Every row ends with CR LF. Texts are 8-bit.
class SimCsvWriter {
public:
    // The columns of a log started with the channels in the given unit slots. The titles are
    // those the logger knows: "T.", "T1." to "T4.", "H.", "H1.", "H2.", "L." with "(C)",
    // "(F)", "(%)" or "(klx)". It has no °F title for a third or fourth temperature channel and
    // writes those in ℃.
    static std::vector<SimCsvColumn> columns(const SimChannels& channels,
                                             const std::array<int, 4>& unitSlots);
    static QByteArray header(const std::vector<SimCsvColumn>& columns);
    // One value per column, in tenths of the column's unit; none for no value.
    static QByteArray row(const DeviceDateTime& at, const std::vector<std::optional<int>>& tenths);
    static QByteArray properties(const QString& model, const QString& serial, const QString& name,
                                 const SimAlarmLimits& limits,
                                 const std::vector<SimCsvColumn>& columns);

    // "24.0", "-0.5": tenths with one decimal.
    static QByteArray valueText(int tenths);
    // "30", "30.5", "-5": a limit without a decimal when it has none.
    static QByteArray limitText(int tenths);
    // A text as one field: 8-bit, with characters the field cannot hold (commas, line ends,
    // characters beyond Latin-1) replaced.
    static QByteArray fieldText(const QString& text);

private:
    static QByteArray titlePrefix(const QString& channelName);
};
