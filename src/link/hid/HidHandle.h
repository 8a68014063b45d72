#pragma once

#include "link/hid/HidReport.h"

#include <QString>
#include <cstdint>
#include <optional>

struct HidAttributes {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// Report lengths in bytes, the report id byte included.
struct HidCapabilities {
    std::uint16_t inputReportLength = 0;
    std::uint16_t outputReportLength = 0;
};

enum class HidReadResult {
    Report,   // one report was read
    TimedOut, // no report within the wait, or the read was cancelled; the device is still there
    Gone,     // the device hung up, or the handle is closed or unusable
};

enum class HidWriteResult {
    Written,
    TimedOut, // the device took nothing within the wait, or the write was cancelled
    Gone,
};

// One opened HID interface. The link worker reads and writes on it while the thread that
// follows device notices may cancel and close it at any moment: cancel ends the read or write
// in progress at once, close waits until that operation has returned, so no operation ever
// runs on released resources.
class HidHandle {
public:
    virtual ~HidHandle() = default;

    virtual QString path() const = 0;
    // Vendor and product identifiers; none when the device does not tell them.
    virtual std::optional<HidAttributes> attributes() = 0;
    virtual std::optional<HidCapabilities> capabilities() = 0;

    // Reads one report, waiting at most waitMs milliseconds for it.
    virtual HidReadResult read(HidReport& report, int waitMs) = 0;
    // Writes one report (byte 0 must be 0), waiting at most waitMs for the device to take it
    // where the platform can bound the wait.
    virtual HidWriteResult write(const HidReport& report, int waitMs) = 0;

    // Ends the read or write in progress, or else the next one, with TimedOut.
    virtual void cancel() = 0;
    // Forgets a cancel that found no operation to end.
    virtual void clearCancel() = 0;
    // Releases the device; later operations return Gone. Safe to call more than once.
    virtual void close() = 0;
};
