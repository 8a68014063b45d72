#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// What the user typed into a password box, as a number. The logger's password has four digits
// (0000 to 9999); the boxes take digits only, at most four. Text that such a box could not hold
// (other characters, more digits, as from the tool's standard input) has no value, so it can
// never match a password.
namespace PasswordEntry {

inline constexpr int kDigits = 4;

// The stop box's reading: at most four digits, leading zeros ignored, an empty box 0.
std::optional<uint16_t> value(QStringView typed);
// The password box's reading: exactly four digits ("0012" is 12, "12" is none).
std::optional<uint16_t> fourDigits(QStringView typed);

} // namespace PasswordEntry
