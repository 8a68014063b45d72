#pragma once

#include "shell/pages/LogTextPage.h"

// The log setup page: alarm limits, start, stop, interval, duration and row count of the current
// log.
class SetupPage : public LogTextPage {
    Q_OBJECT
public:
    explicit SetupPage(const LogList& logs, QWidget* parent = nullptr);

protected:
    std::vector<PageLine> linesOf(const Log& log, int lang) const override;
};
