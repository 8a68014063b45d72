// Feeds arbitrary bytes to the CSV parser, once as a whole file and once as a live download
// arriving in two pieces, and checks that the log stays consistent.
#include "StatisticsCheck.h"
#include "logdata/CsvParser.h"
#include "logdata/KVFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkConsistent(KVFile& log) {
    check(log.parsePosition() >= 0 && log.parsePosition() <= log.rawSize());
    check(log.channelCount() >= 0 && log.channelCount() <= KVFile::kMaxChannels);
    check(log.times().count() == log.rowCount());
    for (int k = 0; k < log.channelCount(); ++k)
        check(log.channel(k).count() == log.rowCount());
    log.computeStatistics();
    checkStatistics(log);
    log.setRangeStart(log.rowCount() / 3);
    log.setRangeEnd(log.rowCount() / 2);
    checkStatistics(log);
    for (int c = -1; c <= log.columnCount(); ++c)
        log.columnHeading(c, c & 1);
    for (int r = -1; r <= log.rowCount(); ++r)
        for (int k = -1; k <= log.channelCount(); ++k)
            log.isAlarm(r, k);
    log.startText();
    log.rangeEndText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        KVFile log;
        log.putBytes(0, int64_t(size), bytes);
        CsvParser::parse(log, true, BufferEnd::Complete);
        checkConsistent(log);
    }
    {
        KVFile log;
        const size_t half = size / 2;
        log.putBytes(0, int64_t(half), bytes);
        CsvParser::parse(log, false, BufferEnd::Growing);
        log.putBytes(int64_t(half), int64_t(size - half), bytes + half);
        CsvParser::parse(log, false, BufferEnd::Growing);
        checkConsistent(log);
    }
    return 0;
}
