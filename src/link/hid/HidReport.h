#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One HID report of the logger as the link sees it, whatever the platform hands over: byte 0 is
// the report id, always 0, and bytes 1 to 16 carry one frame.
constexpr std::size_t kHidReportSize = 17;
constexpr std::size_t kHidReportDataSize = kHidReportSize - 1;
using HidReport = std::array<std::uint8_t, kHidReportSize>;
