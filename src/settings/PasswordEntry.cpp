#include "settings/PasswordEntry.h"

std::optional<uint16_t> PasswordEntry::value(QStringView typed) {
    if (typed.size() > kDigits)
        return std::nullopt;
    uint16_t number = 0;
    for (QChar c : typed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = uint16_t(number * 10 + (c.unicode() - u'0'));
    }
    return number;
}

std::optional<uint16_t> PasswordEntry::fourDigits(QStringView typed) {
    if (typed.size() != kDigits)
        return std::nullopt;
    return value(typed);
}
