#include "KVLogStatsticsWnd.h"

KVLogStatsticsWnd::KVLogStatsticsWnd(const LogList& logs, QWidget* parent)
    : LogTextPage(logs, parent) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_STATISTICS"));
}

std::vector<PageLine> KVLogStatsticsWnd::linesOf(const KVFile& log, int lang) const {
    return LogPages::statisticsLines(log, lang);
}
