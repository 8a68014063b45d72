/*
 * Converts between text and the logger's fixed 64-byte name, whole or by segment. A name from the
 * logger is put together with setSegment and read with text(); one to be sent is made with
 * fromText and taken out with segment().
 */
#include "protocol/messages/DeviceName.h"

#include "protocol/messages/LittleEndian.h"

#include <algorithm>

bool DeviceName::hasControlCharacter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t unit = c.unicode();
        return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
    });
}

DeviceName DeviceName::fromText(QStringView text) {
    qsizetype units = std::min(text.size(), kMaxCharacters);
    // A high surrogate at index 31 would lose its partner at index 32, so only 31 units are kept.
    if (units == kMaxCharacters && text[units - 1].isHighSurrogate())
        --units;
    DeviceName name;
    for (qsizetype i = 0; i < units; ++i)
        LittleEndian::writeU16(name.bytes_.data() + 2 * i, text[i].unicode());
    return name;
}

QString DeviceName::text() const {
    QString result;
    for (size_t at = 0; at < kBytes; at += 2) {
        const char16_t unit = LittleEndian::readU16(bytes_.data() + at);
        if (unit == 0)
            break;
        result.append(QChar(unit));
    }
    return result;
}

std::span<const uint8_t, DeviceName::kSegmentBytes> DeviceName::segment(NameSegment which) const {
    // A view into bytes_, valid only while this object lives. Second starts at byte 1 * 32, the
    // 17th character.
    return std::span<const uint8_t, kSegmentBytes>(bytes_.data() + size_t(which) * kSegmentBytes,
                                                   kSegmentBytes);
}

void DeviceName::setSegment(NameSegment which, std::span<const uint8_t, kSegmentBytes> bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + size_t(which) * kSegmentBytes);
}
