#pragma once

#include "logdata/values/TextTables.h"

// The texts of the data table's context menu, English and Chinese.
namespace TableTexts {
inline constexpr TextPair kGotoStatisticsStart{u"Goto Statistics Start", u"转到统计开始"};
inline constexpr TextPair kGotoStatisticsStop{u"Goto Statistics Stop", u"转到统计结束"};
inline constexpr TextPair kSetStatisticsStart{u"Set Statistics Start", u"设置为统计开始"};
inline constexpr TextPair kSetStatisticsStop{u"Set Statistics Stop", u"设置为统计结束"};
} // namespace TableTexts
