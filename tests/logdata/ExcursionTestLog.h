#pragma once

#include "CsvTestLog.h"

#include <cstdio>
#include <string>
#include <vector>

// One row of a one-channel test log: minutes after 2024-03-05 00:00:00 and the value text
// ("N/A" for an invalid sample).
struct MinuteRow {
    int minute;
    std::string value;
};

// A QM-01 log of one temperature channel in the unit given ("C" or "F") with these rows and
// alarm limits ("OFF" for none). The times are local: run it in a zone without offset changes.
inline std::unique_ptr<Log> oneChannelLog(const std::vector<MinuteRow>& rows,
                                          const std::string& high, const std::string& low,
                                          const std::string& unit = "C") {
    std::string csv = "Date,Time,T.(" + unit + ")\r\n";
    for (const MinuteRow& row : rows) {
        char line[64];
        std::snprintf(line, sizeof line, "2024-03-%02d,%02d:%02d:00,", 5 + row.minute / 1440,
                      row.minute % 1440 / 60, row.minute % 60);
        csv += line + row.value + "\r\n";
    }
    csv += "Model,QM-01\r\nAlarm Max.,," + high + "\r\nAlarm Min.,," + low + "\r\n";
    auto log = parsedLog(csv);
    log->computeStatistics();
    return log;
}

// Rows every five minutes from minute 0, one for each value.
inline std::vector<MinuteRow> everyFiveMinutes(const std::vector<std::string>& values) {
    std::vector<MinuteRow> rows;
    for (size_t i = 0; i < values.size(); ++i)
        rows.push_back({int(i) * 5, values[i]});
    return rows;
}
