#include "cli/CliRunner.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/Subcommand.h"
#include "logdata/values/TextTables.h"

#include <exception>

int CliRunner::run(const QStringList& args, CliOutput& out) {
    int code = ExitInvalidInput;
    try {
        code = runChecked(args, out);
    } catch (const std::exception& e) {
        out.error(CliTexts::stopped(QString::fromLocal8Bit(e.what()), Language::index()));
        code = ExitInvalidInput;
    }
    if (!out.flush() && code == ExitSuccess) {
        out.error(CliTexts::outputFailed(Language::index()));
        code = ExitInvalidInput;
    }
    return code;
}

int CliRunner::runChecked(const QStringList& args, CliOutput& out) {
    const CommandLine line = CommandLine::parse(args);
    const int lang = line.language();
    // The library's texts follow the process-wide index as well as the explicit language.
    Language::setIndex(lang);
    if (!line.isValid()) {
        out.error(line.problemText(lang));
        out.error(CliTexts::shortUsage(lang));
        return ExitUsage;
    }
    return line.subcommand().run(line, out);
}
