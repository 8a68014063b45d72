#pragma once

#include "logdata/pages/LogPages.h"
#include "logdata/pages/ReportForms.h"
#include "logdata/values/DecimalValue.h"
#include "logdata/values/TextTables.h"
#include "reports/pdf/graph/PdfGraph.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Log;

// What the report's page elements ask of a log, in the report language: its identity, times
// and per-channel lists as 8-bit text in the report's code page (GBK for Chinese, CP1252 for
// English), its columns, and each row's time and values. Every text comes from the functions
// the pages and the tool use.
class PdfLogSource {
public:
    PdfLogSource(const Log& log, int lang);

    const Log& log() const { return log_; }
    int language() const { return lang_; }
    bool isChinese() const;
    // A wide text in the report's code page.
    std::string eightBit(const QString& text) const;
    // Each pair's text in the report language, in the report's code page.
    std::vector<std::string> labels(std::span<const TextPair> pairs) const;

    std::string loggerName() const;
    std::string note() const;
    // The model name after its first "-", as the header and the file name show it.
    std::string model() const;
    std::string serialNumber() const;
    std::string intervalText() const;  // "00H05M00S"
    std::string durationText() const;  // "00D03H15M00S"
    std::string firstTimeText() const; // "2024-03-05 08:00:00"
    std::string lastTimeText() const;
    // The statistics lists name the shown channels; the limits lists every channel.
    std::string statisticsList(LogPages::ChannelList list) const;
    std::string limitsList(LogPages::ChannelList list) const;

    int channelCount() const;
    int columnCount() const;
    int rowCount() const;
    // CSV column c's title in the report language.
    std::string columnTitle(int c) const;
    bool isPercentChannel(int k) const;

    int64_t rowTime(int row) const;
    // Row's value of channel k; none when the row holds no valid value.
    std::optional<DecimalValue> value(int k, int row) const;
    // Both alarm limits of channel k are set.
    bool hasLimits(int k) const;
    // The data table's alarm: channel k has both limits and the row's value lies within 0.01 of
    // a limit or beyond it.
    bool isTableAlarm(int k, int row) const;
    // Any channel of the row is in alarm by the table's rule.
    bool isRowInTableAlarm(int row) const;

    // The graph of channel k over every row of the log.
    PdfGraphData graphData(int k) const;

    // The model name after its first "-"; the whole name when it has none or nothing follows.
    static QString modelAfterDash(const QString& model);

private:
    // A channel's table alarm bounds: the limits moved 0.01 inwards; none without both limits.
    struct AlarmBounds {
        DecimalValue below;
        DecimalValue above;
    };

    const Log& log_;
    int lang_;
    std::array<std::optional<AlarmBounds>, 4> alarmBounds_;
};
