#pragma once

#include "logdata/values/TextTables.h"

// The two confirmations of each way of deleting the logger's records, as the main window asks
// them and tavrix-cli asks them on the terminal.
namespace DeleteTexts {
// Delete All Data.
inline constexpr TextPair kAllFirst{
    u"This operation will delete all data on the device\n Operation will take about 40 second.",
    u"此步操作将会删除设备上的所有记录！操作将持续40秒左右时间。"};
inline constexpr TextPair kAllFirstCaption{u"Delete Data", u"删除设备数据"};
inline constexpr TextPair kAllSecond{u"Are you SURE to delete all?", u"请再一次确认要删除吗？"};
inline constexpr TextPair kAllSecondCaption{u"Format Device", u"删除设备数据"};
// Delete Data, the second variant.
inline constexpr TextPair kDataFirst{u"This operation will delete all data on the device!",
                                     u"此步操作将会删除设备上的所有记录！"};
inline constexpr TextPair kDataSecond{u"Are you SURE to delete?",
                                      u"请再一次确认要删除所有数据吗？"};
inline constexpr TextPair kDataCaption{u"Delete Data", u"删除数据"};
} // namespace DeleteTexts
