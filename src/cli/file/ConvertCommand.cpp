/*
 * Loads the first file and saves it under the second name; CliLogFiles has already reported either
 * failure by the time it becomes ExitInvalidInput here.
 */
#include "cli/file/ConvertCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/record/Log.h"

int ConvertCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<Log> log = CliLogFiles::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    return CliLogFiles::save(*log, line.files().at(1), lang, out) ? ExitSuccess : ExitInvalidInput;
}
