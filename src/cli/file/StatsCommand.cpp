/*
 * Computes the statistics and excursions of a log's range, prints them as text or JSON, and
 * derives the exit code from the rule verdicts. The range has to be set before the statistics are
 * computed and the excursions evaluated.
 */
#include "cli/file/StatsCommand.h"

#include "cli/CliOutput.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/file/CliLogFiles.h"
#include "cli/file/InfoCommand.h"
#include "cli/file/StatsJson.h"
#include "cli/file/StatsTexts.h"
#include "logdata/analysis/ExcursionLines.h"
#include "logdata/analysis/LogExcursions.h"
#include "logdata/record/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A pass over rows whose clock jumps is no clean pass: the time each row holds is unknown.
int exitCodeOf(const ExcursionResults& results, bool noRules, int lang, CliOutput& out) {
    // A failed rule settles the code first; clock jumps matter only to a pass. Without rules there
    // is no verdict to doubt, so jumps leave ExitSuccess.
    if (!results.allRulesPassed())
        return ExitInvalidInput;
    if (noRules || results.clockJumps.isEmpty())
        return ExitSuccess;
    out.error(StatsTexts::passNotReliable(results.clockJumps.count(), lang));
    return ExitInvalidInput;
}

} // namespace

int StatsCommand::run(const CommandLine& line, CliOutput& out) {
    const int lang = line.language();
    const QString& path = line.files().at(0);
    const std::unique_ptr<Log> log = CliLogFiles::load(path, lang, out);
    if (!log)
        return ExitInvalidInput;
    if (log->rowCount() == 0) {
        out.error(StatsTexts::noRows(lang));
        return ExitInvalidInput;
    }
    if (line.hasRange()) {
        // Rows count from 0: in a log of 100 rows a range may start at 99, while 100 is a usage
        // error.
        if (line.rangeFirst() >= log->rowCount()) {
            out.error(StatsTexts::rangeOutside(line.rangeFirst(), log->rowCount(), lang));
            return ExitUsage;
        }
        log->setRangeStart(line.rangeFirst());
        log->setRangeEnd(line.rangeLast());
    }
    log->computeStatistics();
    const LogExcursions excursions(*log, {line.activationEnergy(), line.rules()});
    // A reference into excursions, which must therefore live until the exit code is worked out.
    const ExcursionResults& results = excursions.results();
    // Rules are checked on temperature channels; without one there would be nothing to judge, so
    // the run fails instead of reporting no verdict.
    if (!line.rules().empty() && !results.hasTemperatureChannel) {
        out.error(StatsTexts::noTemperatureChannel(lang));
        return ExitInvalidInput;
    }
    if (line.json()) {
        out.json(StatsJson::document(path, *log, results, lang).object());
    } else {
        InfoCommand::printLines(LogPages::statisticsLines(*log, lang), out);
        InfoCommand::printLines(ExcursionLines::blockLines(*log, results, lang), out);
        InfoCommand::printLines(ExcursionLines::ruleLines(*log, results, lang), out);
    }
    // Decided after the output, so a failing rule still leaves the full report or JSON.
    return exitCodeOf(results, line.rules().empty(), lang, out);
}
