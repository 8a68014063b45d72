#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class SimDrive;

// One CSV file of the logger: the log it is logging into, or a finished one.
struct SimLogFile {
    QString name; // "LOG0001.CSV"
    QByteArray bytes;
    int records = 0;
    bool finished = false;
};

// The logger's memory: its CSV files, one of which it may be logging into, and the count of
// records they hold, at most 64,900. When a drive is attached, every byte written to the
// memory is written to the drive's file of the same name as well.
class SimLogMemory {
public:
    static constexpr int kCapacity = 64900;

    explicit SimLogMemory(SimDrive* drive = nullptr) : drive_(drive) {}

    int recordCount() const { return records_; }
    int freeRecords() const { return kCapacity - records_; }
    bool isFull() const { return records_ >= kCapacity; }

    // Starts a new file with its header row. It is named LOG and its number, counting on from
    // the files before.
    void startLog(const QByteArray& header);
    // False, and nothing written, when no log is open or the memory is full.
    bool appendRecord(const QByteArray& row);
    // Ends the open log with its property rows.
    void finishLog(const QByteArray& properties);
    // Forgets all files and records.
    void clear();

    const std::vector<SimLogFile>& files() const { return files_; }
    // The index in files() of the log being written, if any.
    std::optional<int> liveIndex() const { return live_; }
    const SimLogFile* liveFile() const { return live_ ? &files_[size_t(*live_)] : nullptr; }

private:
    void write(SimLogFile& file, const QByteArray& bytes);

    SimDrive* drive_;
    std::vector<SimLogFile> files_;
    std::optional<int> live_;
    int records_ = 0;
    int nextNumber_ = 1;
};
