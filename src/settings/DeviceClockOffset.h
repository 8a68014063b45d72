#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DeviceDateTime.h"

#include <QString>
#include <cstdint>
#include <optional>

// How far the logger's clock stands from this computer's: the logger's time minus the local
// time, in whole seconds, and how the clock dialog and tavrix-cli say it.
class DeviceClockOffset {
public:
    static constexpr TextPair kAhead{u"%1 s ahead of this computer's clock", u"比本机时钟快 %1 秒"};
    static constexpr TextPair kBehind{u"%1 s behind this computer's clock", u"比本机时钟慢 %1 秒"};
    static constexpr TextPair kEqual{u"the same as this computer's clock", u"与本机时钟一致"};
    static constexpr TextPair kUnknown{u"no valid date and time, so how far off is not known",
                                       u"不是有效的日期时间，相差多少未知"};

    // None when either is no date and time of the calendar (a logger may send anything).
    static std::optional<int64_t> seconds(const DeviceDateTime& device,
                                          const DeviceDateTime& local);
    // "18 s behind this computer's clock"; none known: kUnknown.
    static QString text(std::optional<int64_t> seconds, int lang);
};
