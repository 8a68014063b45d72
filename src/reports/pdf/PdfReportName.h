#pragma once

#include <QString>

class Log;

// The file names of PDF reports: the name the save dialog and the tool propose, and the check
// of the name chosen.
class PdfReportName {
public:
    // The model name after its first "-", the serial number, "A" for a graph report or "B" for
    // a data report, and the last row's time, with every ":" made "." ("1230456A2014-04-14
    // 09.05.07"). Model and serial number come from the logger or a file: a path separator or a
    // control character in them becomes "_", and so does the second dot of "..", so the name
    // always names a file in the folder it is saved in; and a model name or serial number too
    // long for a file name is cut short before the "A" or "B".
    static QString proposed(const Log& log, bool dataReport);
    // The name's extension is PDF, in any letter case.
    static bool hasPdfExtension(const QString& path);
};
