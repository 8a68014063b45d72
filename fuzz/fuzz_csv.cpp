// Feeds arbitrary bytes to the CSV parser, once as a whole file and once as a live download
// arriving in two pieces, and checks that the log stays consistent; and parses the whole file
// again in steps of a size the input chooses, which must give the same log. (A download may
// give more rows than the whole file: each parse of it takes data rows again until its first
// property row.)
#include "StatisticsCheck.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/csv/CsvSteppedParse.h"
#include "logdata/record/Log.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkConsistent(Log& log) {
    check(log.parsePosition() >= 0 && log.parsePosition() <= log.rawSize());
    check(log.channelCount() >= 0 && log.channelCount() <= Log::kMaxChannels);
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

// Row by row and sample by sample: two parses of one text gave the same log.
void checkSame(const Log& a, const Log& b) {
    check(a.parsePosition() == b.parsePosition() && a.rowCount() == b.rowCount());
    check(a.columnCount() == b.columnCount() && a.channelCount() == b.channelCount());
    check(a.columnTitles().count() == b.columnTitles().count());
    for (int c = 0; c < a.columnTitles().count(); ++c)
        check(a.columnTitles().get(c) == b.columnTitles().get(c));
    check(a.modelName() == b.modelName() && a.serialNumber() == b.serialNumber() &&
          a.loggerName() == b.loggerName());
    for (int k = 0; k < Log::kMaxChannels; ++k)
        check(a.highLimitText(k) == b.highLimitText(k) && a.lowLimitText(k) == b.lowLimitText(k));
    for (int r = 0; r < a.rowCount(); ++r) {
        check(a.rows().row(r) == b.rows().row(r) && a.times().at(r) == b.times().at(r));
        for (int k = 0; k < a.channelCount(); ++k) {
            const LogSample sa = a.channel(k).sample(r);
            const LogSample sb = b.channel(k).sample(r);
            check(sa.value == sb.value && sa.valid == sb.valid);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    Log whole;
    whole.putBytes(0, int64_t(size), bytes);
    const CsvParseResult wholeResult = CsvParser::parse(whole, true, BufferEnd::Complete);
    {
        Log stepped;
        stepped.putBytes(0, int64_t(size), bytes);
        CsvSteppedParse parse(stepped, nullptr);
        const int stepBytes = size > 0 ? 1 + data[0] % 64 : 1;
        while (!parse.step(stepBytes))
            check(parse.parsedBytes() < parse.totalBytes());
        check(wholeResult.invalid == parse.result().invalid &&
              wholeResult.rowsBegun == parse.result().rowsBegun);
        checkSame(whole, stepped);
    }
    {
        Log log;
        const size_t half = size / 2;
        log.putBytes(0, int64_t(half), bytes);
        CsvParser::parse(log, false, BufferEnd::Growing);
        log.putBytes(int64_t(half), int64_t(size - half), bytes + half);
        CsvParser::parse(log, false, BufferEnd::Growing);
        checkConsistent(log);
    }
    checkConsistent(whole);
    return 0;
}
