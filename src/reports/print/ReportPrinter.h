#pragma once

#include "reports/print/PrintPageGeometry.h"
#include "reports/print/PrintParts.h"

#include <QString>

class PrintedReport;
class QPrinter;

// Prints pages of a measured report on a printer (a system printer or a PDF file): each page
// drawn by the report's page routine into the printer's painter, mapped to logical units from
// the paper's corner.
class ReportPrinter {
public:
    // Why a printer's output file was not put in place.
    enum class FileFault {
        None,
        SameAsLog,  // it is the file the log was read from
        Incomplete, // the printer wrote no complete PDF file (a full disk, say)
        System,     // the system's reason is given
    };
    struct Outcome {
        int printed = 0;
        int wanted = 0;
        FileFault fileFault = FileFault::None;
        QString systemReason;
        bool ok() const { return wanted > 0 && printed == wanted && fileFault == FileFault::None; }
    };

    // The paper size and the printer's unprintable margins in tenths of a millimetre.
    static QSize paperTenths(const QPrinter& printer);
    static PrintMargins unprintableMargins(const QPrinter& printer);
    // The printable rectangle in logical units for the chosen margins.
    static QRect pageUnits(const QPrinter& printer, const PrintMargins& margins);

    // Prints the range (never past the report's pages). A page the printer refuses ends the
    // job, which is then aborted. A printer with an output file prints into a temporary file
    // beside it, which replaces the file only once every page is in it and it ends as a PDF
    // file ends: a print that fails or is killed leaves an earlier file as it was. Never over
    // the log's own file (SameFileCheck).
    static Outcome print(QPrinter& printer, PrintedReport& report, PageRange range);
    // The failure text for an outcome that is not ok, in the language given.
    static QString failureText(const Outcome& outcome, int lang);
};
