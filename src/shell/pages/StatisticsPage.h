#pragma once

#include "logdata/analysis/LogExcursions.h"
#include "shell/pages/LogTextPage.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The statistics page: times, counts, means, extremes and deviations of the current log over its
// statistics range, and under them the block of excursions beyond the alarm limits and the mean
// kinetic temperature over the same range, with the rows where the clock jumps.
class StatisticsPage : public LogTextPage {
    Q_OBJECT
public:
    explicit StatisticsPage(const LogList& logs, QWidget* parent = nullptr);

protected:
    std::vector<PageLine> linesOf(const Log& log, int lang) const override;
    std::vector<PageLine> blockLinesOf(const Log& log, int lang) const override;

private:
    // What the excursions were worked out from: the page paints often, and a log of a million
    // rows takes a pass over all of them.
    struct ExcursionsKey {
        const Log* log = nullptr;
        uint64_t statisticsRevision = 0;
        int rowCount = 0;
        int channelCount = 0;
        std::array<QString, 8> limitTexts;
        bool operator==(const ExcursionsKey&) const = default;
    };
    static ExcursionsKey keyOf(const Log& log);
    const ExcursionResults& excursionsOf(const Log& log) const;

    mutable std::optional<ExcursionsKey> excursionsKey_;
    mutable ExcursionResults excursions_;
};
