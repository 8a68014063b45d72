/*
 * Prints a page range through one QPainter and reports the result as an Outcome. The range is
 * first cut to the measured pages; then a printer without an output file is painted on directly,
 * while one with a file goes through a temporary file that is checked for a proper PDF end. Both
 * ways count finished pages in the same Outcome, whose ok() decides whether the temporary file is
 * accepted. The report must be measured before printing, since its layout supplies the page count.
 */
#include "reports/print/ReportPrinter.h"

#include "logdata/files/AtomicFile.h"
#include "logdata/files/SameFileCheck.h"
#include "logdata/record/Log.h"
#include "reports/print/PrintedReport.h"
#include "reports/print/ReportTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// The end of a PDF file: "startxref", the offset of the cross-reference table, "%%EOF".
constexpr qint64 kTrailerRoom = 1024;
constexpr QByteArrayView kEndOfFile = "%%EOF";
constexpr QByteArrayView kStartXref = "startxref";
constexpr QByteArrayView kXref = "xref";

// Works on a copy, so the printer keeps its own units.
QPageLayout millimetreLayout(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

// Rounds to the nearest tenth, because a product such as 215.9 * 10 may land just below the whole
// number and truncation would lose a tenth.
int tenths(double millimetres) {
    return int(std::lround(millimetres * 10));
}

// The printer's engine writes through a buffer and tells of a write that failed at the next page
// at best, not at the end: a file cut short by a full disk lacks its end, and one that lost
// bytes on the way has its cross-reference table at another offset than the one its end names.
bool isCompletePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Only the tail is read, however long the file; a file shorter than that is read from its
    // start.
    if (!file.seek(std::max<qint64>(0, size - kTrailerRoom)))
        return false;
    const QByteArray tail = file.readAll().trimmed();
    if (!tail.endsWith(kEndOfFile))
        return false;
    // The last occurrence counts, as the tail may hold the word earlier too.
    const qsizetype at = tail.lastIndexOf(kStartXref);
    if (at < 0)
        return false;
    bool ok = false;
    // The text between the two keywords: a tail of "startxref 5120 %%EOF" yields 5120. Anything
    // there that is not a number clears ok.
    const qint64 offset =
        tail.mid(at + kStartXref.size(), tail.size() - kEndOfFile.size() - at - kStartXref.size())
            .trimmed()
            .toLongLong(&ok);
    // The offset comes from the file itself, so it has to lie inside the file before it is
    // followed.
    if (!ok || offset < 0 || offset >= size || !file.seek(offset))
        return false;
    return file.read(kXref.size()) == kXref;
}

void printPages(QPrinter& printer, PrintedReport& report, PageRange range,
                ReportPrinter::Outcome& outcome) {
    // Puts the painter's origin at the paper's corner rather than at the printable area, as the
    // report's coordinates expect.
    printer.setFullPage(true);
    printer.setDocName(report.documentName());
    QPainter painter;
    // No page is counted here, so the outcome reads as a print that failed altogether.
    if (!painter.begin(&printer))
        return;
    for (int page = range.first; page <= range.last; ++page) {
        // The painter starts on the first page, so a new one is asked for only from the second on.
        if (page > range.first && !printer.newPage()) {
            printer.abort();
            break;
        }
        // The scale would otherwise multiply from page to page. At 600 dpi a unit of 0.25 mm is
        // about 5.9 dots.
        painter.resetTransform();
        painter.scale(printer.logicalDpiX() / PrintPageGeometry::kUnitsPerInch,
                      printer.logicalDpiY() / PrintPageGeometry::kUnitsPerInch);
        report.drawPage(painter, page);
        ++outcome.printed;
    }
    // The painter is ended here because the job is finished only then, and a caller may check the
    // file right afterwards. An error found this late cannot be tied to a page, so the count is
    // held below wanted: 5 of 5 becomes 4, and ok() turns false.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        outcome.printed = std::min(outcome.printed, outcome.wanted - 1);
}

// The printer prints into a temporary file and has the output file's name again afterwards.
void printToFile(QPrinter& printer, PrintedReport& report, PageRange range,
                 ReportPrinter::Outcome& outcome) {
    using Fault = ReportPrinter::FileFault;
    const QString file = printer.outputFileName();
    // Checked before anything is written, so a refusal leaves printer and file untouched.
    if (SameFileCheck::isSameFile(file, report.log().path())) {
        outcome.fileFault = Fault::SameAsLog;
        return;
    }
    const bool written = AtomicFile::writeByName(
        QFileInfo(file).absoluteFilePath(),
        [&](const QString& temporary) {
            printer.setOutputFileName(temporary);
            printPages(printer, report, range, outcome);
            // A print that stopped part way has most likely found the disk full as well.
            if (outcome.printed > 0 && !isCompletePdf(temporary))
                outcome.fileFault = Fault::Incomplete;
            return outcome.ok();
        },
        outcome.systemReason);
    // Restored after a failure as well, or the printer would keep the temporary name for its next
    // job.
    printer.setOutputFileName(file);
    // A reason from the system replaces an earlier Incomplete, as it says more.
    if (!written && !outcome.systemReason.isEmpty())
        outcome.fileFault = Fault::System;
}

} // namespace

QSize ReportPrinter::paperTenths(const QPrinter& printer) {
    const QSizeF size = millimetreLayout(printer).fullRect().size();
    return QSize(tenths(size.width()), tenths(size.height()));
}

PrintMargins ReportPrinter::unprintableMargins(const QPrinter& printer) {
    const QMarginsF m = millimetreLayout(printer).minimumMargins();
    return {tenths(m.left()), tenths(m.top()), tenths(m.right()), tenths(m.bottom())};
}

QRect ReportPrinter::pageUnits(const QPrinter& printer, const PrintMargins& margins) {
    return PrintPageGeometry::toUnits(PrintPageGeometry::printableTenths(
        paperTenths(printer), margins, unprintableMargins(printer)));
}

ReportPrinter::Outcome ReportPrinter::print(QPrinter& printer, PrintedReport& report,
                                            PageRange range) {
    // A range of 3 to 99 in a report of 7 pages becomes 3 to 7.
    range.first = std::max(1, range.first);
    range.last = std::min(range.last, report.layout().pageCount());
    Outcome outcome;
    outcome.wanted = range.count();
    // Nothing to print is not a success: ok() requires at least one wanted page.
    if (outcome.wanted == 0)
        return outcome;
    if (printer.outputFileName().isEmpty())
        printPages(printer, report, range, outcome);
    else
        printToFile(printer, report, range, outcome);
    return outcome;
}

QString ReportPrinter::failureText(const Outcome& outcome, int lang) {
    // The page counts are given only for a print that got part way. If all pages were drawn but
    // the file failed, the general text stands, followed by the file's reason.
    const bool stopped = outcome.printed > 0 && outcome.printed < outcome.wanted;
    QString text =
        stopped ? ReportTexts::kPrintStopped.get(lang).arg(outcome.printed).arg(outcome.wanted)
                : ReportTexts::kPrintFailed.get(lang);
    switch (outcome.fileFault) {
    case FileFault::None:
        break;
    case FileFault::SameAsLog:
        text += u'\n' + SameFileCheck::refusal(lang);
        break;
    case FileFault::Incomplete:
        text += u'\n' + ReportTexts::kFileIncomplete.get(lang);
        break;
    case FileFault::System:
        text += u'\n' + outcome.systemReason;
        break;
    }
    return text;
}
