#include "ReportPrinter.h"

#include "PrintedReport.h"
#include "ReportTexts.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

QPageLayout millimetreLayout(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

int tenths(double millimetres) {
    return int(std::lround(millimetres * 10));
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
    range.first = std::max(1, range.first);
    range.last = std::min(range.last, report.layout().pageCount());
    Outcome outcome{0, range.count()};
    if (outcome.wanted == 0)
        return outcome;
    printer.setFullPage(true);
    printer.setDocName(report.documentName());
    QPainter painter;
    if (!painter.begin(&printer))
        return outcome;
    for (int page = range.first; page <= range.last; ++page) {
        if (page > range.first && !printer.newPage()) {
            printer.abort();
            break;
        }
        painter.resetTransform();
        painter.scale(printer.logicalDpiX() / PrintPageGeometry::kUnitsPerInch,
                      printer.logicalDpiY() / PrintPageGeometry::kUnitsPerInch);
        report.drawPage(painter, page);
        ++outcome.printed;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        outcome.printed = std::min(outcome.printed, outcome.wanted - 1);
    return outcome;
}

QString ReportPrinter::failureText(const Outcome& outcome, int lang) {
    if (outcome.printed == 0)
        return ReportTexts::kPrintFailed.get(lang);
    return ReportTexts::kPrintStopped.get(lang).arg(outcome.printed).arg(outcome.wanted);
}
