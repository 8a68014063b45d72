#pragma once

#include "logdata/csv/CsvParser.h"
#include "logdata/record/Log.h"
#include "reports/print/PrintFonts.h"

#include <QFont>
#include <QRect>
#include <memory>
#include <string>

// A two-channel log of rows one minute apart with its property rows, parsed and with its
// statistics; the first temperature at or over 30 is an alarm.
inline std::unique_ptr<Log> printTestLog(int rows, const QString& note = {}) {
    std::string csv = "Date,Time,T.(C),H.(%)\r\n";
    for (int i = 0; i < rows; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "2024-03-%02d,%02d:%02d:00,%d.5,%s\r\n", 1 + i / 1440,
                      i / 60 % 24, i % 60, 20 + i % 12, i == 3 ? "N/A" : "45.0");
        csv += line;
    }
    csv += "Model,QM-05\r\nSerial No.,QM05-1\r\nName,Room\r\nAlarm Max.,,30,80\r\n"
           "Alarm Min.,,10,20\r\n";
    auto log = std::make_unique<Log>();
    log->setTitle(QStringLiteral("QM-05_PRINT.CSV"));
    log->setFileKind(QStringLiteral("CSV"));
    log->putBytes(0, int64_t(csv.size()), csv.data());
    CsvParser::parse(*log, true, BufferEnd::Complete);
    log->setNote(note);
    log->computeStatistics();
    return log;
}

// Fonts of fixed faces, so that the measurements do not follow the machine's default font.
inline PrintFonts printTestFonts() {
    const auto font = [](int height) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(height);
        return f;
    };
    return {font(13), font(21), font(30)};
}

// The printable rectangle of A4 with the start margins, in logical units.
inline QRect a4PageUnits() {
    return QRect(60, 100, 720, 988);
}
