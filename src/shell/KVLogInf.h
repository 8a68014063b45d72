#pragma once

#include "LogTextPage.h"

// The log setup page: alarm limits, start, stop, interval, duration and row count of the current
// log.
class KVLogInf : public LogTextPage {
    Q_OBJECT
public:
    explicit KVLogInf(const LogList& logs, QWidget* parent = nullptr);

protected:
    std::vector<PageLine> linesOf(const KVFile& log, int lang) const override;
};
