#include "logdata/values/LogSample.h"

#include <optional>

namespace {

template <typename Text> bool hasDigit(const Text& text) {
    for (auto c : text)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

// The texts a logger writes ("23.5", "-0.25", "N/A"): at most 18 characters, so the digits
// fit 64 bits. Gives false when the text needs the general reading.
bool readShortNumber(std::string_view text, LogSample& sample) {
    if (text.size() > 18)
        return false;
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    uint64_t mantissa = 0;
    int scale = 0, digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + uint64_t(c - '0');
            ++digits;
            scale += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return true; // no number: the sample stays invalid
        }
    }
    if (digits > 0) {
        sample.value = DecimalValue::fromParts(0, mantissa, uint8_t(scale), negative);
        sample.valid = 1;
    }
    return true;
}

// A number the decimal type cannot hold as it stands is no reading: saturated or cut short it
// would show a value the file does not have.
void take(const std::optional<DecimalValue>& value, LogSample& sample) {
    if (!value)
        return;
    sample.value = *value;
    sample.valid = 1;
}

} // namespace

LogSample LogSample::fromText(QStringView text) {
    LogSample sample;
    std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    if (DecimalValue::isNumber(text) && hasDigit(units))
        take(DecimalValue::parseExact(text), sample);
    return sample;
}

LogSample LogSample::fromLatin1(std::string_view text) {
    LogSample sample;
    if (readShortNumber(text, sample))
        return sample;
    if (DecimalValue::isNumberLatin1(text) && hasDigit(text))
        take(DecimalValue::parseExactLatin1(text), sample);
    return sample;
}
