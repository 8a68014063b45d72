#pragma once

#include <QString>
#include <vector>

class Log;

// The lines of the printed report, built from the lines the pages show (no value is formatted
// a second time): label, the page separator and value.
namespace ReportLines {

// Model, Serial No., Log Start, Log Stop, log Duration, Log Interval, Log Count, Alarm Max.,
// Alarm Min.
std::vector<QString> setupLines(const Log& log, int lang);
// Start Time, Stop Time, Log Duration, Log Count, Log Valid., Log Invalid, Log Avr., Log Max.,
// Log Min., Std Dev over the statistics range.
std::vector<QString> statisticsLines(const Log& log, int lang);
// "Logged File:" and the log's title, with a blank between them when asked.
QString fileLine(const Log& log, int lang, bool blank);

} // namespace ReportLines
