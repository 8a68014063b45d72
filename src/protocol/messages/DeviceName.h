#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <span>

// The logger's own name: 64 bytes of UTF-16LE, 32 characters zero-filled, read and written in two
// 32-byte segments. A name of exactly 32 characters has no terminating zero and is whole.
enum class NameSegment : uint8_t { First = 0, Second = 1 };

class DeviceName {
public:
    static constexpr size_t kBytes = 64;
    static constexpr size_t kSegmentBytes = 32;
    static constexpr qsizetype kMaxCharacters = 32;

    // The first 32 UTF-16 units of text, zero-filled; a surrogate pair that would be cut in half
    // at the end is left out whole.
    static DeviceName fromText(QStringView text);
    // A C0 or C1 control character, DEL, a tab or a line break in text: a name that holds one
    // would break the lines that show it, and is not written to the logger.
    static bool hasControlCharacter(QStringView text);

    // The name up to its first zero unit.
    QString text() const;

    std::span<const uint8_t, kSegmentBytes> segment(NameSegment which) const;
    void setSegment(NameSegment which, std::span<const uint8_t, kSegmentBytes> bytes);

    const std::array<uint8_t, kBytes>& bytes() const { return bytes_; }
    bool operator==(const DeviceName&) const = default;

private:
    std::array<uint8_t, kBytes> bytes_{};
};
