#pragma once

#include "KVFile.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Every log the program knows, in the order they were added, and the current log (the one the
// views show). Titles compare without regard to case.
class LogList {
public:
    KVFile* find(QStringView title) const;
    // A new empty log with the title, appended; none when a log of that title exists.
    KVFile* add(const QString& title);
    // Appends the log and gives it back as the list now holds it (none for none).
    KVFile* append(std::unique_ptr<KVFile> log);
    // Destroys the first log of that title; the current log becomes none when it was that one.
    bool remove(QStringView title);

    int count() const { return int(logs_.size()); }
    KVFile* at(int i) const { return logs_[size_t(i)].get(); }
    KVFile* current() const { return current_; }
    void setCurrent(KVFile* log) { current_ = log; }

private:
    std::vector<std::unique_ptr<KVFile>> logs_;
    KVFile* current_ = nullptr;
};
