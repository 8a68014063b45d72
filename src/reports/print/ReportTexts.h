#pragma once

#include "logdata/values/TextTables.h"

// The texts of the printed report and its confirmation, English and Chinese.
namespace ReportTexts {
inline constexpr TextPair kReportTitle{u"Zelko Data Logger Report", u"Zelko 记录仪报告"};
inline constexpr TextPair kLoggedFile{u"Logged File:", u"记录文件："};
inline constexpr TextPair kLogSupport{u"Log Support", u"记录备注"};
inline constexpr TextPair kLogSetup{u"Log Setup", u"记录设置"};
inline constexpr TextPair kLogStatistics{u"Log Statistics", u"记录统计"};

// The confirmation box before printing.
inline constexpr TextPair kPrintCaption{u"Print Report", u"打印报告"};
inline constexpr TextPair kPrintBelow{u"Print report below:", u"打印如下内容"};
inline constexpr TextPair kSummaryPart{u"Summary", u"概述"};
inline constexpr TextPair kDataPart{u"Data Table", u"数据表"};
inline constexpr TextPair kGraphPart{u"Log Chart", u"记录图表"};
inline constexpr TextPair kTotalToPrint{u"Total to print", u"总共打印"};
inline constexpr TextPair kPage{u"page", u"页"};
inline constexpr TextPair kPages{u"pages", u"页"};

// A print that could not be completed.
inline constexpr TextPair kPrintFailed{u"The report could not be printed.", u"报告无法打印。"};
inline constexpr TextPair kPrintStopped{u"Printing stopped after %1 of %2 pages.",
                                        u"打印在第%1页（共%2页）后中止。"};
// The printer wrote its PDF file without an end: the system did not take all of it.
inline constexpr TextPair kFileIncomplete{
    u"The file was not written in full: the disk may be full.",
    u"文件没有完整写入：磁盘可能已满。"};
} // namespace ReportTexts
