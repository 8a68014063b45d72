#pragma once

#include "logdata/record/ChunkedArray.h"
#include "logdata/values/LocalTime.h"

#include <QStringView>
#include <cstdint>
#include <string_view>

// One local time per log row (seconds since 1970), read from the row's date and time texts.
// Room grows by 1000.
class LogTimeArray {
public:
    // Appends the time of a date text "Y-M-D" (or "Y/M/D" when it holds no "-") and a time
    // text "h:m:s". Parts the texts do not give are 0. False when the array could not grow.
    bool append(QStringView date, QStringView time);
    bool appendLatin1(std::string_view date, std::string_view time);
    bool appendSeconds(int64_t seconds) { return times_.append(seconds); }

    int count() const { return times_.count(); }
    int room() const { return times_.room(); }
    // Time of row i; 0 outside the rows.
    int64_t at(int i) const { return i >= 0 && i < count() ? times_[i] : 0; }
    int64_t first() const { return at(0); }
    int64_t last() const { return at(count() - 1); }
    int64_t duration() const { return last() - first(); }
    // Second minus first, 0 with fewer than two rows.
    int64_t interval() const { return count() < 2 ? 0 : at(1) - at(0); }
    void clear() { times_.clear(); }

    // The three integers of a "%d<sep>%d<sep>%d" text; parts that are missing stay 0.
    static void scanFields(std::string_view text, char separator, int fields[3]);

private:
    ChunkedArray<int64_t> times_;
    LocalTime localTime_;
    char lastDate_[16] = {};
    int lastDateLength_ = -1; // -1: no date read yet, or one too long to keep
    int lastDateFields_[3] = {};
};
