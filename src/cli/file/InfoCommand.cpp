#include "cli/file/InfoCommand.h"

#include "cli/CliJson.h"
#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "logdata/pages/LogPages.h"
#include "logdata/record/Log.h"

namespace {

// The note page shows its text in a multi-line edit; a terminal takes plain line feeds.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A value from the file on one line, the note's line breaks too (as \x0A): a line of a note
// could otherwise pass for one of the tool's own.
QString shownValue(const PageLine& line) {
    if (line.editor == PageLine::Editor::Note)
        return CliOutput::escaped(withLineFeeds(line.value));
    return CliOutput::escaped(line.value);
}

} // namespace

void InfoCommand::printLines(const std::vector<PageLine>& lines, CliOutput& out) {
    for (const PageLine& line : lines)
        out.line(line.label + line.separator + shownValue(line));
}

int InfoCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const std::unique_ptr<Log> log = CliLogFiles::load(line.files().at(0), lang, out);
    if (!log)
        return ExitInvalidInput;
    if (line.hasRange()) {
        log->setRangeStart(line.rangeFirst());
        log->setRangeEnd(line.rangeLast());
    }
    log->computeStatistics();
    if (line.json()) {
        out.json(CliJson::info(*log, lang));
        return ExitSuccess;
    }
    printLines(LogPages::noteLines(*log, lang), out);
    printLines(LogPages::setupLines(*log, lang), out);
    printLines(LogPages::statisticsLines(*log, lang), out);
    return ExitSuccess;
}
