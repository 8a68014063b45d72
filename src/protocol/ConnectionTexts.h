#pragma once

#include "logdata/values/TextTables.h"

// The texts of the connection-state label and the live readings, English and Chinese.
namespace ConnectionTexts {
inline constexpr TextPair kNotConnected{u"Device is not connected", u"设备没有连接"};
inline constexpr TextPair kConnected{u"Device is connected", u"设备已经连接"};
// The logger is plugged in, but this user may not open it.
inline constexpr TextPair kNoPermission{u"No permission to open the logger",
                                        u"没有打开记录仪的权限"};
inline constexpr TextPair kDetecting{u"Detecting device...", u"正在检测设备"};
inline constexpr TextPair kUnknownDevice{u"Unknown device", u"未知设备型号"};
inline constexpr TextPair kLogging{u"Logging", u"正在记录"};
inline constexpr TextPair kBattery{u"Battery:", u"电量:"};
inline constexpr TextPair kNotAvailable{u"N/A", u"不可用"};
inline constexpr int kCreatingWaveMessage = 110;
inline constexpr int kLoggingTitleMessage = 116;
} // namespace ConnectionTexts
