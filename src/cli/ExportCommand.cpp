#include "ExportCommand.h"

#include "CliLog.h"
#include "CliOutput.h"
#include "CliTexts.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "logdata/CsvExport.h"
#include "logdata/KVFile.h"

#include <QFileInfo>

int ExportCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<KVFile> log = CliLog::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    const QString target = line.files().at(1);
    const QString failure = CsvExport::save(*log, target, lang);
    if (!failure.isEmpty()) {
        out.error(CliOutput::escapedIn(failure, {target, QFileInfo(target).absoluteFilePath()}));
        return ExitInvalidInput;
    }
    out.line(CliTexts::exported(log->rowCount(), QFileInfo(target).absoluteFilePath(), lang));
    return ExitSuccess;
}
