#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// A phone number for the alarm text messages of the phone-alarm loggers. On the wire it takes 16
// bytes: up to 15 ASCII digits (country code first, no plus sign), then zero bytes. The logger
// keeps five, in three segments: numbers 1 and 2, numbers 3 and 4, number 5.
enum class PhoneSegment : uint8_t { Numbers1And2 = 0, Numbers3And4 = 1, Number5 = 2 };

class PhoneNumber {
public:
    static constexpr size_t kWireBytes = 16;
    static constexpr qsizetype kMaxDigits = 15;
    static constexpr int kCount = 5;
    using Wire = std::array<uint8_t, kWireBytes>;

    // The number as the logger sent it: accepted only when each of its first 15 bytes is an
    // ASCII digit or zero, and then the digits up to the first zero byte; empty otherwise. The
    // 16th byte is the terminator's place and never part of the number.
    static QString fromWire(std::span<const uint8_t, kWireBytes> bytes);

    // The 16 bytes of a number of at most 15 digits (empty gives 16 zero bytes); none for a text
    // that is longer or holds anything but the digits 0 to 9.
    static std::optional<Wire> toWire(QStringView digits);

    // Which segment carries number 1 to 5, and the first number of a segment.
    static PhoneSegment segmentOf(int number);
    static int firstNumberOf(PhoneSegment segment) { return 2 * int(segment) + 1; }
    // Numbers in a segment: 2, except 1 for the last.
    static int numbersIn(PhoneSegment segment) { return segment == PhoneSegment::Number5 ? 1 : 2; }
};
