/*
 * Loads the first file, has CsvExport write it to the second, and reports the row count with the
 * absolute path. An empty string from the save means success; any other text is the error to show.
 */
#include "cli/file/ExportCommand.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/csv/CsvExport.h"
#include "logdata/record/Log.h"

#include <QFileInfo>

int ExportCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<Log> log = CliLogFiles::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    const QString target = line.files().at(1);
    const QString failure = CsvExport::save(*log, target, lang);
    if (!failure.isEmpty()) {
        // The text may name the target as typed or by its absolute path, so both forms are given
        // to be escaped.
        out.error(CliOutput::escapedIn(failure, {target, QFileInfo(target).absoluteFilePath()}));
        return ExitInvalidInput;
    }
    out.line(CliTexts::exported(log->rowCount(), QFileInfo(target).absoluteFilePath(), lang));
    return ExitSuccess;
}
