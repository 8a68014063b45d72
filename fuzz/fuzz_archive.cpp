// Feeds arbitrary bytes to the ZKF loader. A log that loads must be consistent, and saving it,
// loading that and saving again must give the same bytes.
#include "logdata/KVFile.h"
#include "logdata/LogArchive.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkConsistent(KVFile& log) {
    check(log.isLoaded());
    check(log.channelCount() >= 0 && log.channelCount() <= KVFile::kMaxChannels);
    check(log.columnCount() >= 0 && log.columnCount() <= log.columnTitles().count());
    check(log.times().count() == log.rowCount());
    for (int k = 0; k < log.channelCount(); ++k)
        check(log.channel(k).count() == log.rowCount());
    log.computeStatistics();
    for (int c = -1; c <= log.columnCount(); ++c)
        log.columnHeading(c, c & 1);
    log.startText();
    log.rangeStartText();
    log.rangeEndText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::unique_ptr<KVFile> log = LogArchive::load(bytes);
    if (!log)
        return 0;
    checkConsistent(*log);
    const QByteArray saved = LogArchive::save(*log);
    const std::unique_ptr<KVFile> again = LogArchive::load(saved);
    check(again != nullptr);
    check(again->rowCount() == log->rowCount());
    check(LogArchive::save(*again) == saved);
    return 0;
}
