#pragma once

#include "logdata/values/TextTables.h"
#include "reports/print/ReportTexts.h"

// The texts of the main window and its pages, English and Chinese.
namespace ShellTexts {
// The report texts; the last four are also the captions of the four tabs, in their order.
inline constexpr TextPair kReportTitle = ReportTexts::kReportTitle;
inline constexpr TextPair kLoggedFile = ReportTexts::kLoggedFile;
inline constexpr TextPair kLogSupport = ReportTexts::kLogSupport;
inline constexpr TextPair kLogSetup = ReportTexts::kLogSetup;
inline constexpr TextPair kLogStatistics = ReportTexts::kLogStatistics;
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

// The load of a file: the button beside the progress bar (or Esc) that stops it, and what the
// message line says afterwards.
inline constexpr TextPair kCancelLoad{u"Cancel", u"取消"};
inline constexpr TextPair kCancelLoadTip{u"Stop loading the file (Esc)", u"停止读取文件 (Esc)"};
inline constexpr TextPair kLoadCancelled{u"Loading cancelled.", u"已取消读取文件。"};
} // namespace ShellTexts
