#pragma once

#include "logdata/record/Log.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Every log the program knows, in the order they were added, and the current log (the one the
// views show). Titles compare without regard to case.
class LogList {
public:
    Log* find(QStringView title) const;
    // A new empty log with the title, appended; none when a log of that title exists.
    Log* add(const QString& title);
    // Appends the log and gives it back as the list now holds it (none for none).
    Log* append(std::unique_ptr<Log> log);
    // Destroys the first log of that title; the current log becomes none when it was that one.
    bool remove(QStringView title);

    int count() const { return int(logs_.size()); }
    Log* at(int i) const { return logs_[size_t(i)].get(); }
    Log* current() const { return current_; }
    void setCurrent(Log* log) { current_ = log; }

private:
    std::vector<std::unique_ptr<Log>> logs_;
    Log* current_ = nullptr;
};
