#pragma once

#include "protocol/messages/DeviceDateTime.h"

#include <QString>

// A date and time of the logger as the settings dialogs show it: "2014-4-14 9:5:7", the fields
// without leading zeros (the clock dialog's two clocks, the start page's timed start).
class DeviceTimeText {
public:
    static QString of(const DeviceDateTime& time);
};
