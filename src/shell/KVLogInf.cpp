#include "KVLogInf.h"

KVLogInf::KVLogInf(const LogList& logs, QWidget* parent) : LogTextPage(logs, parent) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_SETUP"));
}

std::vector<PageLine> KVLogInf::linesOf(const KVFile& log, int lang) const {
    return LogPages::setupLines(log, lang);
}
