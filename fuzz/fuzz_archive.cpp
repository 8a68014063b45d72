// Feeds arbitrary bytes to the ZKF loader. A log that loads must be consistent (its statistics
// range among its rows, the pages' range, duration and count texts made without a fault), and
// saving it, loading that and saving again must give the same bytes.
#include "StatisticsCheck.h"
#include "logdata/archive/LogArchive.h"
#include "logdata/pages/LogPages.h"
#include "logdata/record/Log.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkRange(const Log& log) {
    const int rows = log.rowCount();
    check(log.rangeStart() >= 0 && log.rangeStart() <= std::max(0, rows - 1));
    check(log.rangeEnd() == -1 || (log.rangeEnd() >= log.rangeStart() && log.rangeEnd() < rows) ||
          (rows == 0 && log.rangeEnd() == 0));
    check(log.rowsInRange() >= (rows > 0 ? 1 : 0) && log.rowsInRange() <= rows);
    for (int k = 0; k < log.channelCount(); ++k) {
        check(log.channel(k).rangeStart() == log.rangeStart());
        check(log.channel(k).rangeEnd() == log.rangeEnd());
    }
}

// Every line of the note, setup and statistics pages in both languages: the range's start and
// end texts, the range and log durations, the interval and the counts.
void checkPages(const Log& log) {
    for (int lang = 0; lang < 2; ++lang) {
        for (const auto& lines : {LogPages::noteLines(log, lang), LogPages::setupLines(log, lang),
                                  LogPages::statisticsLines(log, lang)})
            for (const PageLine& line : lines)
                (void)line.text();
    }
    check(log.rowsInRangeText() == QString::number(log.rowsInRange()));
}

void checkConsistent(Log& log) {
    check(log.isLoaded());
    check(log.channelCount() >= 0 && log.channelCount() <= Log::kMaxChannels);
    check(log.columnCount() >= 0 && log.columnCount() <= log.columnTitles().count());
    check(log.times().count() == log.rowCount());
    for (int k = 0; k < log.channelCount(); ++k)
        check(log.channel(k).count() == log.rowCount());
    checkRange(log);
    log.computeStatistics();
    checkStatistics(log);
    for (int c = -1; c <= log.columnCount(); ++c)
        log.columnHeading(c, c & 1);
    checkPages(log);
    // The range as the time range dialog and the command line set it.
    log.setRangeStart(log.rowCount() / 3);
    log.setRangeEnd(log.rowCount() / 2);
    checkStatistics(log);
    checkRange(log);
    checkPages(log);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::unique_ptr<Log> log = LogArchive::load(bytes);
    if (!log)
        return 0;
    checkConsistent(*log);
    const QByteArray saved = LogArchive::save(*log);
    const std::unique_ptr<Log> again = LogArchive::load(saved);
    check(again != nullptr);
    check(again->rowCount() == log->rowCount());
    check(LogArchive::save(*again) == saved);
    return 0;
}
