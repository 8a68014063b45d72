/*
 * Gives the base text page its statistics lines and the excursion block. The excursion results are
 * kept between calls and worked out again only when the key taken from the log has changed.
 */
#include "shell/pages/StatisticsPage.h"

#include "logdata/analysis/ExcursionLines.h"
#include "logdata/record/Log.h"

StatisticsPage::StatisticsPage(const LogList& logs, QWidget* parent) : LogTextPage(logs, parent) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_STATISTICS"));
}

std::vector<PageLine> StatisticsPage::linesOf(const Log& log, int lang) const {
    return LogPages::statisticsLines(log, lang);
}

std::vector<PageLine> StatisticsPage::blockLinesOf(const Log& log, int lang) const {
    return ExcursionLines::blockLines(log, excursionsOf(log), lang);
}

StatisticsPage::ExcursionsKey StatisticsPage::keyOf(const Log& log) {
    ExcursionsKey key{&log, log.statisticsRevision(), log.rowCount(), log.channelCount(), {}};
    // Channel k fills slots 2k and 2k + 1, so channel 1 uses 2 and 3.
    for (int k = 0; k < Log::kMaxChannels; ++k) {
        key.limitTexts[size_t(2 * k)] = log.highLimitText(k);
        key.limitTexts[size_t(2 * k + 1)] = log.lowLimitText(k);
    }
    return key;
}

const ExcursionResults& StatisticsPage::excursionsOf(const Log& log) const {
    ExcursionsKey key = keyOf(log);
    // An empty optional differs from every key, so the first call computes.
    if (excursionsKey_ != key) {
        excursions_ = LogExcursions(log).results();
        excursionsKey_ = std::move(key);
    }
    return excursions_;
}
