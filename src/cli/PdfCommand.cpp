#include "PdfCommand.h"

#include "CliLog.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "logdata/KVFile.h"
#include "reports/ChineseReportFont.h"
#include "reports/PdfReport.h"
#include "reports/PdfReportName.h"
#include "reports/PdfReportTexts.h"

int PdfCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const QString& output = line.files().at(1);
    // Refused before the log is read, as the window refuses it before it writes.
    if (!PdfReportName::hasPdfExtension(output)) {
        out.error(PdfReportTexts::kExtensionMessage.get(lang));
        return ExitInvalidInput;
    }
    const std::unique_ptr<KVFile> log = CliLog::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    PdfReport::Options options;
    options.dataReport = line.dataReport();
    options.language = lang;
    options.chineseFontPath = ChineseReportFont::path();
    PdfReport report(*log, options);
    if (!report.write(output)) {
        out.error(CliOutput::escapedIn(report.failureText(output, lang), {output}));
        return ExitInvalidInput;
    }
    return ExitSuccess;
}
