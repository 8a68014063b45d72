/*
 * Checks the output's extension, loads the log and has PdfReport write it, turning each refusal
 * into a message and ExitInvalidInput. The options are filled before the report is constructed,
 * since it receives them there.
 */
#include "cli/file/PdfCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/record/Log.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfReport.h"
#include "reports/pdf/PdfReportName.h"
#include "reports/pdf/PdfReportTexts.h"

int PdfCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const QString& output = line.files().at(1);
    // Refused before the log is read, as the window refuses it before it writes.
    if (!PdfReportName::hasPdfExtension(output)) {
        out.error(PdfReportTexts::kExtensionMessage.get(lang));
        return ExitInvalidInput;
    }
    const std::unique_ptr<Log> log = CliLogFiles::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    PdfReport::Options options;
    options.dataReport = line.dataReport();
    options.language = lang;
    options.chineseFontPath = ChineseReportFont::path();
    PdfReport report(*log, options);
    // The failure text is asked of the same report object after the failed write, and the output
    // path within it is escaped before it is shown.
    if (!report.write(output)) {
        out.error(CliOutput::escapedIn(report.failureText(output, lang), {output}));
        return ExitInvalidInput;
    }
    return ExitSuccess;
}
