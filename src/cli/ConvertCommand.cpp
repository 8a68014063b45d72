#include "ConvertCommand.h"

#include "CliLog.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "logdata/KVFile.h"

int ConvertCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<KVFile> log = CliLog::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    return CliLog::save(*log, line.files().at(1), lang, out) ? ExitSuccess : ExitInvalidInput;
}
