/*
 * Keeps the log files in memory and mirrors non-empty writes to the drive when there is one. A log
 * runs from startLog() through appendRecord() to finishLog(), and live_ holds its index in
 * between.
 */
#include "SimLogMemory.h"

#include "SimDrive.h"

using namespace Qt::StringLiterals;

void SimLogMemory::startLog(const QByteArray& header) {
    if (live_)
        finishLog({});
    SimLogFile file;
    file.name = u"LOG%1.CSV"_s.arg(nextNumber_++, 4, 10, QChar(u'0'));
    files_.push_back(file);
    live_ = int(files_.size()) - 1;
    write(files_.back(), header);
}

bool SimLogMemory::appendRecord(const QByteArray& row) {
    if (!live_ || isFull())
        return false;
    SimLogFile& file = files_[size_t(*live_)];
    write(file, row);
    ++file.records;
    ++records_;
    return true;
}

void SimLogMemory::finishLog(const QByteArray& properties) {
    if (!live_)
        return;
    SimLogFile& file = files_[size_t(*live_)];
    write(file, properties);
    file.finished = true;
    live_.reset();
}

// nextNumber_ is kept, so a name is not used twice: after LOG0001.CSV and a clear, the next file
// is LOG0002.CSV.
void SimLogMemory::clear() {
    files_.clear();
    live_.reset();
    records_ = 0;
    if (drive_)
        drive_->clear();
}

void SimLogMemory::write(SimLogFile& file, const QByteArray& bytes) {
    file.bytes += bytes;
    if (drive_ && !bytes.isEmpty())
        drive_->append(file.name, bytes);
}
