#include "TableCommand.h"

#include "CliLog.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "logdata/KVFile.h"
#include "logdata/LogTableText.h"

namespace {

QString headerLine(const KVFile& log, int lang) {
    QString text;
    for (int k = 0; k < LogTableText::columnCount(log); ++k) {
        if (k > 0)
            text += u'\t';
        text += CliOutput::escaped(LogTableText::header(log, k, lang));
    }
    return text;
}

QString rowLine(const KVFile& log, int row, int lang) {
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
    const std::unique_ptr<KVFile> log = CliLog::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    out.line(headerLine(*log, lang));
    for (int r = 0; r < log->rowCount(); ++r)
        out.line(rowLine(*log, r, lang));
    return ExitSuccess;
}
