#include "KVLogStatsticsWnd.h"

#include "logdata/ExcursionLines.h"
#include "logdata/KVFile.h"

KVLogStatsticsWnd::KVLogStatsticsWnd(const LogList& logs, QWidget* parent)
    : LogTextPage(logs, parent) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_STATISTICS"));
}

std::vector<PageLine> KVLogStatsticsWnd::linesOf(const KVFile& log, int lang) const {
    return LogPages::statisticsLines(log, lang);
}

std::vector<PageLine> KVLogStatsticsWnd::blockLinesOf(const KVFile& log, int lang) const {
    return ExcursionLines::blockLines(log, excursionsOf(log), lang);
}

KVLogStatsticsWnd::ExcursionsKey KVLogStatsticsWnd::keyOf(const KVFile& log) {
    ExcursionsKey key{&log, log.statisticsRevision(), log.rowCount(), log.channelCount(), {}};
    for (int k = 0; k < KVFile::kMaxChannels; ++k) {
        key.limitTexts[size_t(2 * k)] = log.highLimitText(k);
        key.limitTexts[size_t(2 * k + 1)] = log.lowLimitText(k);
    }
    return key;
}

const ExcursionResults& KVLogStatsticsWnd::excursionsOf(const KVFile& log) const {
    ExcursionsKey key = keyOf(log);
    if (excursionsKey_ != key) {
        excursions_ = LogExcursions(log).results();
        excursionsKey_ = std::move(key);
    }
    return excursions_;
}
