#include "StatsCommand.h"

#include "CliLog.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "InfoCommand.h"
#include "StatsJson.h"
#include "StatsTexts.h"
#include "logdata/ExcursionLines.h"
#include "logdata/KVFile.h"
#include "logdata/LogExcursions.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A pass over rows whose clock jumps is no clean pass: the time each row holds is unknown.
int exitCodeOf(const ExcursionResults& results, bool noRules, int lang, CliOutput& out) {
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
    const std::unique_ptr<KVFile> log = CliLog::load(path, lang, out);
    if (!log)
        return ExitInvalidInput;
    if (log->rowCount() == 0) {
        out.error(StatsTexts::noRows(lang));
        return ExitInvalidInput;
    }
    if (line.hasRange()) {
        if (line.rangeFirst() >= log->rowCount()) {
            out.error(StatsTexts::rangeOutside(line.rangeFirst(), log->rowCount(), lang));
            return ExitUsage;
        }
        log->setRangeStart(line.rangeFirst());
        log->setRangeEnd(line.rangeLast());
    }
    log->computeStatistics();
    const LogExcursions excursions(*log, {line.activationEnergy(), line.rules()});
    const ExcursionResults& results = excursions.results();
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
    return exitCodeOf(results, line.rules().empty(), lang, out);
}
