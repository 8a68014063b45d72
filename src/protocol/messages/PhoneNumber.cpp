#include "protocol/messages/PhoneNumber.h"

#include <algorithm>

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString PhoneNumber::fromWire(std::span<const uint8_t, kWireBytes> bytes) {
    const auto digits = bytes.first<size_t(kMaxDigits)>();
    if (!std::all_of(digits.begin(), digits.end(), [](uint8_t b) { return b == 0 || isDigit(b); }))
        return {};
    QString number;
    for (uint8_t b : digits) {
        if (b == 0)
            break;
        number.append(QChar(b));
    }
    return number;
}

std::optional<PhoneNumber::Wire> PhoneNumber::toWire(QStringView digits) {
    if (digits.size() > kMaxDigits)
        return std::nullopt;
    Wire wire{};
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (!isDigit(digits[i].unicode()))
            return std::nullopt;
        wire[size_t(i)] = uint8_t(digits[i].unicode());
    }
    return wire;
}

PhoneSegment PhoneNumber::segmentOf(int number) {
    return PhoneSegment(std::clamp((number - 1) / 2, 0, 2));
}
