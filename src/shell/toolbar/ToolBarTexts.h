#pragma once

#include "logdata/values/TextTables.h"

// The captions under the main tool bar's buttons, English and Chinese.
namespace ToolBarTexts {
inline constexpr TextPair kPrint{u"Print", u"打印"};
inline constexpr TextPair kPreview{u"Preview", u"预览"};
inline constexpr TextPair kStart{u"Start", u"启动"};
inline constexpr TextPair kTime{u"Time", u"时间"};
inline constexpr TextPair kInterval{u"Interval", u"间隔"};
inline constexpr TextPair kAlarm{u"Alarm", u"报警"};
inline constexpr TextPair kDevice{u"Device", u"属性"};
} // namespace ToolBarTexts
