#pragma once

#include "logdata/TextTables.h"

// The texts of the main window and its pages, English and Chinese.
namespace ShellTexts {
// The report texts; the last four are also the captions of the four tabs, in their order.
inline constexpr TextPair kReportTitle{u"Zelko Data Logger Report", u"Zelko 记录仪报告"};
inline constexpr TextPair kLoggedFile{u"Logged File:", u"记录文件："};
inline constexpr TextPair kLogSupport{u"Log Support", u"记录备注"};
inline constexpr TextPair kLogSetup{u"Log Setup", u"记录设置"};
inline constexpr TextPair kLogStatistics{u"Log Statistics", u"记录统计"};
inline constexpr TextPair kLogGraph{u"Log Graph", u"记录图表"};

inline constexpr const char16_t* kMessageLineStart = u"Message:";
inline constexpr const char16_t* kWindowClassName = u"Tavrix";
inline constexpr const char16_t* kWindowTitleStart = u"Data Logger ";
inline constexpr const char16_t* kTitleSeparator = u" -- ";

// The titles of the menu bar's pop-ups and the help command, which the menu resources name
// only by their items.
inline constexpr TextPair kFileMenu{u"&File", u"文件(&F)"};
inline constexpr TextPair kPdfMenu{u"Save as &PDF", u"保存为PDF(&P)"};
inline constexpr TextPair kPrintMenu{u"&Print", u"打印(&P)"};
inline constexpr TextPair kDeviceMenu{u"&Device", u"设备(&D)"};
inline constexpr TextPair kGraphMenu{u"&Graph", u"图表(&G)"};
inline constexpr TextPair kLanguageMenu{u"&Language", u"语言(&L)"};
inline constexpr TextPair kHelpMenu{u"&Help", u"帮助(&H)"};
inline constexpr TextPair kHelpTopics{u"&Help Topics", u"帮助主题(&H)"};
} // namespace ShellTexts
