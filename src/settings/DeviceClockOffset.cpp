/*
 * Turns two clock readings into a signed difference in seconds and words it. Each reading goes
 * through the same calendar check and day count, so an impossible date or time ends as no value,
 * which text() then reports as unknown.
 */
#include "settings/DeviceClockOffset.h"

#include <QDate>
#include <QTime>

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Both clocks are wall times of one zone, so their difference needs no zone.
std::optional<int64_t> wallSeconds(const DeviceDateTime& time) {
    const QDate date(int(time.year), int(time.month), int(time.day));
    const QTime clock(int(time.hour), int(time.minute), int(time.second));
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    // Counting whole days lets the difference cross midnight: 23:59:50 against 00:00:08 of the
    // next day gives -18.
    return date.toJulianDay() * kSecondsPerDay + clock.msecsSinceStartOfDay() / 1000;
}
} // namespace

std::optional<int64_t> DeviceClockOffset::seconds(const DeviceDateTime& device,
                                                  const DeviceDateTime& local) {
    const std::optional<int64_t> deviceSeconds = wallSeconds(device);
    const std::optional<int64_t> localSeconds = wallSeconds(local);
    if (!deviceSeconds || !localSeconds)
        return std::nullopt;
    return *deviceSeconds - *localSeconds;
}

QString DeviceClockOffset::text(std::optional<int64_t> seconds, int lang) {
    if (!seconds)
        return kUnknown.get(lang);
    if (*seconds == 0)
        return kEqual.get(lang);
    const TextPair& side = *seconds > 0 ? kAhead : kBehind;
    // The side already tells the sign, so -18 is shown as 18.
    return side.get(lang).arg(*seconds > 0 ? *seconds : -*seconds);
}
