#pragma once

#include "logdata/values/TextTables.h"

#include <array>

// The texts of the PDF reports: the labels of the page elements, which follow the report
// language, and the messages of the commands that write a report, which follow the interface.
namespace PdfReportTexts {

// Always English, whatever the report language.
inline constexpr const char* kHeaderTitle = "Data Logger record";

inline constexpr TextPair kDeviceTitle{u"Device specification", u"基本信息"};
enum DeviceRow {
    NameRow,
    NoteRow,
    ModelRow,
    SerialRow,
    IntervalRow,
    DurationRow,
    HighLimitRow,
    LowLimitRow,
    StartRow,
    EndRow,
    kDeviceRowCount
};
inline constexpr std::array<TextPair, kDeviceRowCount> kDeviceRows{{
    {u"Name", u"名  称"},
    {u"Note", u"备  注"},
    {u"Model", u"型  号"},
    {u"SerialNo.", u"序列号"},
    {u"RecordInterval", u"记录间隔"},
    {u"RecordDuration", u"记录时长"},
    {u"AlarmUpper", u"报警上限值"},
    {u"AlarmLower", u"报警下限值"},
    {u"StartTime", u"开始时间"},
    {u"EndTime", u"结束时间"},
}};

inline constexpr TextPair kStatisticsTitle{u"Statistics", u"记录统计"};
enum StatisticsRow { MaximumRow, MinimumRow, MeanRow, HighRow, LowRow, kStatisticsRowCount };
inline constexpr std::array<TextPair, kStatisticsRowCount> kStatisticsRows{{
    {u"RecordMax", u"记录最大值"},
    {u"RecordMin", u"记录最小值"},
    {u"RecordAver", u"记录平均值"},
    {u"AlarmUpper", u"报警上限"},
    {u"AlarmLower", u"报警下限"},
}};

inline constexpr TextPair kGraphTitle{u"Graph", u"记录曲线"};
inline constexpr TextPair kDataTitle{u"Data", u"记录数据"};
inline constexpr TextPair kNumberColumn{u"No.", u"序号"};
// The table's cells are the same in both languages.
inline constexpr const char* kInvalidValue = "N/A";
inline constexpr const char* kAlarmMark = "A";

// The commands and the tool.
inline constexpr TextPair kExtensionMessage{u"The file extension must be PDF",
                                            u"文件扩展名必须是PDF"};
inline constexpr TextPair kCaption{u"PDF report", u"PDF 报告"};
inline constexpr TextPair kProgress{u"OutPDF, cur%1Page, sum%2Page", u"输出PDF，目前%1页，共%2页"};
inline constexpr TextPair kNotWritten{u"The PDF report %1 was not written: %2",
                                      u"PDF 报告 %1 没有写出：%2"};
inline constexpr TextPair kNoDocument{u"the PDF writer could not start (out of memory)",
                                      u"无法创建 PDF 文档（内存不足）"};
inline constexpr TextPair kWriterError{u"the PDF writer failed (error %1, detail %2)",
                                       u"PDF 写出出错（错误 %1，详细 %2）"};
inline constexpr TextPair kUnreadableFont{u"the Chinese font file %1 cannot be read",
                                          u"无法读取中文字体文件 %1"};
inline constexpr TextPair kNoLogo{u"the logo image is missing from the program",
                                  u"程序中缺少标志图像"};

} // namespace PdfReportTexts
