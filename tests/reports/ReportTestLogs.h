#pragma once

#include "../logdata/CsvTestLog.h"

#include <cstdio>
#include <string>
#include <vector>

// Small logs for the report tests: rows one minute apart from 2024-03-05 08:00:00, each with a
// value per channel, then the logger's property rows.
namespace ReportTestLogs {

inline const std::string kTwoChannelHeader = "Date,Time,T.(C),H.(%)";
inline const std::string kTwoChannelProperties = "Model,QM-05\r\nSerial No.,0117\r\n"
                                                 "Name,Cold Room\r\nAlarm Max.,,30,80\r\n"
                                                 "Alarm Min.,,10,20\r\n";

inline std::string rowTimes(int i) {
    const int minute = 8 * 60 + i;
    char text[32];
    std::snprintf(text, sizeof text, "2024-03-%02d,%02d:%02d:00", 5 + minute / 1440,
                  minute / 60 % 24, minute % 60);
    return text;
}

inline std::unique_ptr<Log> logOf(const std::vector<std::vector<std::string>>& rows,
                                  const std::string& header = kTwoChannelHeader,
                                  const std::string& properties = kTwoChannelProperties) {
    std::string csv = header + "\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        csv += rowTimes(int(i));
        for (const std::string& value : rows[i])
            csv += "," + value;
        csv += "\r\n";
    }
    auto log = parsedLog(csv + properties);
    log->computeStatistics();
    return log;
}

// count rows of 20.0 °C and 50.0 %.
inline std::unique_ptr<Log> plainLog(int count) {
    return logOf(std::vector<std::vector<std::string>>(size_t(count), {"20.0", "50.0"}));
}

} // namespace ReportTestLogs
