#include "cli/file/TableCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/pages/LogTableText.h"
#include "logdata/record/Log.h"

namespace {

QString headerLine(const Log& log, int lang) {
    QString text;
    for (int k = 0; k < LogTableText::columnCount(log); ++k) {
        if (k > 0)
            text += u'\t';
        text += CliOutput::escaped(LogTableText::header(log, k, lang));
    }
    return text;
}

QString rowLine(const Log& log, int row, int lang) {
    QString text;
    for (int k = 0; k < LogTableText::columnCount(log); ++k) {
        if (k > 0)
            text += u'\t';
        // A tab or line feed inside a cell would shift the columns of its row.
        text += CliOutput::escaped(LogTableText::cell(log, row, k, lang));
    }
    return text;
}

} // namespace

int TableCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<Log> log = CliLogFiles::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    out.line(headerLine(*log, lang));
    for (int r = 0; r < log->rowCount(); ++r)
        out.line(rowLine(*log, r, lang));
    return ExitSuccess;
}
