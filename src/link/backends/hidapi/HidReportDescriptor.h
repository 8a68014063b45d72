#pragma once

#include "link/hid/HidHandle.h"

#include <QByteArray>
#include <optional>

// The report lengths that a HID report descriptor declares, counted the way the HID
// capabilities count them: the longest input and the longest output report in bytes, plus one
// byte for the report id (0 when the device numbers no reports). 0 for a kind of report the
// device does not have.
class HidReportDescriptor {
public:
    // None when the descriptor is cut short.
    static std::optional<HidCapabilities> reportLengths(const QByteArray& descriptor);
};
