#include "LogSample.h"

namespace {

template <typename Text> bool hasDigitOrIsEmpty(const Text& text) {
    if (text.empty())
        return true;
    for (auto c : text)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

} // namespace

LogSample LogSample::fromText(QStringView text) {
    LogSample sample;
    std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    if (DecimalValue::isNumber(text) && hasDigitOrIsEmpty(units)) {
        sample.value = DecimalValue::parse(text);
        sample.valid = 1;
    }
    return sample;
}

LogSample LogSample::fromLatin1(std::string_view text) {
    LogSample sample;
    if (DecimalValue::isNumberLatin1(text) && hasDigitOrIsEmpty(text)) {
        sample.value = DecimalValue::parseLatin1(text);
        sample.valid = 1;
    }
    return sample;
}
