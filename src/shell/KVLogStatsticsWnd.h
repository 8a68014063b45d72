#pragma once

#include "LogTextPage.h"

// The statistics page: times, counts, means, extremes and deviations of the current log over its
// statistics range.
class KVLogStatsticsWnd : public LogTextPage {
    Q_OBJECT
public:
    explicit KVLogStatsticsWnd(const LogList& logs, QWidget* parent = nullptr);

protected:
    std::vector<PageLine> linesOf(const KVFile& log, int lang) const override;
};
