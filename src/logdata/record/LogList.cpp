/*
 * Owns the logs through unique pointers and hands out raw ones, which stay valid while the vector
 * grows and die with their log. The two ways in differ: add refuses a title already taken, while
 * append does not look at titles, so lookups settle for the first match.
 */
#include "logdata/record/LogList.h"

#include <algorithm>

Log* LogList::find(QStringView title) const {
    for (const auto& log : logs_)
        if (QStringView(log->title()).compare(title, Qt::CaseInsensitive) == 0)
            return log.get();
    return nullptr;
}

Log* LogList::add(const QString& title) {
    if (find(title))
        return nullptr;
    auto log = std::make_unique<Log>();
    log->setTitle(title);
    Log* added = log.get();
    logs_.push_back(std::move(log));
    return added;
}

Log* LogList::append(std::unique_ptr<Log> log) {
    if (!log)
        return nullptr;
    logs_.push_back(std::move(log));
    return logs_.back().get();
}

bool LogList::remove(QStringView title) {
    const auto found = std::find_if(logs_.begin(), logs_.end(), [&](const auto& log) {
        return QStringView(log->title()).compare(title, Qt::CaseInsensitive) == 0;
    });
    if (found == logs_.end())
        return false;
    // Compared before the erase, while the log still exists; afterwards current_ would dangle.
    if (current_ == found->get())
        current_ = nullptr;
    logs_.erase(found);
    return true;
}
