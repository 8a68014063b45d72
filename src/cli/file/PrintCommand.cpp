/*
 * Prints a log's report, or lists the printers, from a command-line process. The run goes through
 * fixed stages: application, printer, log with its statistics, chart and report, measuring, page
 * range, printing. The measured layout decides which pages the chosen part covers, and an empty
 * range stops the run before printing. Objects refer to ones created earlier, so the order of the
 * declarations in run also sets a valid order of destruction.
 */
#include "cli/file/PrintCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliChartGraph.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "reports/print/PrintPageGeometry.h"
#include "reports/print/PrintParts.h"
#include "reports/print/PrintedReport.h"
#include "reports/print/ReportPrinter.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

// Each pair holds the English text, then the Chinese. Both need the same numbered places, because
// one chain of arg calls fills whichever is chosen.
constexpr TextPair kNotPdf{u"tavrix-cli: the printed report is written to a .pdf file, not %1",
                           u"tavrix-cli：打印报告只能写入 .pdf 文件，而不是 %1"};
constexpr TextPair kNoSuchPrinter{u"There is no printer named %1 (see print --list-printers).",
                                  u"没有名为 %1 的打印机（见 print --list-printers）。"};
constexpr TextPair kNoPrinters{u"No printer found.", u"未找到打印机。"};
constexpr TextPair kNothingToPrint{u"Nothing to print: the data table of the statistics range "
                                   u"has no rows.",
                                   u"没有可打印的内容：统计范围内的数据表没有数据。"};
constexpr TextPair kCannotWrite{u"Could not write %1.", u"无法写入 %1。"};
constexpr TextPair kPrintedOne{u"Printed 1 page to %1.", u"已将 1 页打印到 %1。"};
constexpr TextPair kPrintedAll{u"Printed %1 pages to %2.", u"已将 %1 页打印到 %2。"};

// Printing draws with Qt's painter and the chart is a widget: the tool makes a window-less
// application for this command alone.
std::unique_ptr<QApplication> ensureGuiApplication() {
    // With an application already present the result is null and the caller owns nothing; the
    // existing one is used.
    if (QCoreApplication::instance())
        return nullptr;
    // Has to be set before the QApplication is constructed, which picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv for its whole life, so they are static rather
    // than locals that end with this function.
    static int argc = 1;
    static char name[] = "tavrix-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

PrintParts partsOf(CommandLine::PrintPart part) {
    switch (part) {
    case CommandLine::PrintPart::Summary:
        return PrintParts::only(PrintParts::Part::Summary);
    case CommandLine::PrintPart::Data:
        return PrintParts::only(PrintParts::Part::Data);
    case CommandLine::PrintPart::Graph:
        return PrintParts::only(PrintParts::Part::Graph);
    // All leaves the switch for the return below. There is no default label, so a compiler can
    // warn when a new part is not handled.
    case CommandLine::PrintPart::All:
        break;
    }
    return PrintParts::all();
}

int listPrinters(CliOutput& out, int lang) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // Finding no printer is reported as an error text, yet the listing still ends with
    // ExitSuccess.
    if (names.isEmpty())
        out.error(kNoPrinters.get(lang));
    for (const QString& name : names)
        out.line(CliOutput::escaped(name));
    return ExitSuccess;
}

// The printer the report goes to: the named system printer, else a PDF file of A4 paper.
std::unique_ptr<QPrinter> makePrinter(const CommandLine& line, CliOutput& out, int lang) {
    // A printer name takes precedence: the second file is then neither read nor checked.
    if (!line.printerName().isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(line.printerName());
        if (info.isNull()) {
            out.error(kNoSuchPrinter.get(lang).arg(CliOutput::escaped(line.printerName())));
            return nullptr;
        }
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    const QString& path = line.files().at(1);
    // The extension matches in any letter case, so report.PDF is accepted.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        out.error(kNotPdf.get(lang).arg(CliOutput::escaped(path)));
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// Makes the same choice as makePrinter, so messages name the target really used. The result is
// already escaped.
QString targetName(const CommandLine& line) {
    return CliOutput::escaped(line.printerName().isEmpty() ? line.files().at(1)
                                                           : line.printerName());
}

} // namespace

int PrintCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    // Declared first so that it is destroyed last: the chart widget must not outlive the
    // application.
    const std::unique_ptr<QApplication> application = ensureGuiApplication();
    if (line.listPrinters())
        return listPrinters(out, lang);
    // An unknown printer or a wrong extension is refused here, before the log is read.
    const std::unique_ptr<QPrinter> printer = makePrinter(line, out, lang);
    if (!printer)
        return ExitInvalidInput;
    std::unique_ptr<Log> loaded = CliLogFiles::load(line.files().at(0), lang, out);
    if (!loaded)
        return ExitInvalidInput;
    // Taken before loaded is moved into the list; the log itself stays where it is on the heap, so
    // the reference remains usable while logs holds it.
    Log& log = *loaded;
    log.computeStatistics();
    LogList logs;
    logs.append(std::move(loaded));
    logs.setCurrent(&log);

    CliChartGraph graph(logs, lang);
    PrintedReport report(log, lang, PrintFonts::defaults(), &graph);
    // Page breaks depend on the paper, so the report is measured for this printer before its
    // layout is asked for the page range.
    report.measure(ReportPrinter::pageUnits(*printer, PrintPageGeometry::kStartMargins));
    const PageRange range = partsOf(line.printPart()).pageRange(report.layout());
    if (range.count() == 0) {
        out.error(kNothingToPrint.get(lang));
        return ExitInvalidInput;
    }
    const ReportPrinter::Outcome outcome = ReportPrinter::print(*printer, report, range);
    if (!outcome.ok()) {
        out.error(ReportPrinter::failureText(outcome, lang));
        // A file target gets a second message naming the path; for a system printer the failure
        // text stands alone.
        if (line.printerName().isEmpty())
            out.error(kCannotWrite.get(lang).arg(targetName(line)));
        return ExitInvalidInput;
    }
    // The singular text takes only the target, the plural one the page count as %1 and the target
    // as %2. The target is filled in last, so a percent sign followed by a digit in its name is
    // not taken for a place.
    if (outcome.printed == 1)
        out.line(kPrintedOne.get(lang).arg(targetName(line)));
    else
        out.line(kPrintedAll.get(lang).arg(outcome.printed).arg(targetName(line)));
    return ExitSuccess;
}
