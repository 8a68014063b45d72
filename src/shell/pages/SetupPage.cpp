/*
 * Supplies the base text page with the setup lines that LogPages builds for a log.
 */
#include "shell/pages/SetupPage.h"

SetupPage::SetupPage(const LogList& logs, QWidget* parent) : LogTextPage(logs, parent) {
    setObjectName(QStringLiteral("IDC_LOG_PAGE_SETUP"));
}

std::vector<PageLine> SetupPage::linesOf(const Log& log, int lang) const {
    return LogPages::setupLines(log, lang);
}
