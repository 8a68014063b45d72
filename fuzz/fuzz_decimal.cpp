// Reads arbitrary bytes as decimal texts (8-bit and UTF-16) and checks what every value must
// keep: a valid scale, a text that reads back to the same value, a character count that holds
// the text, and arithmetic that neither crashes nor breaks its basic laws.
#include "logdata/values/DecimalValue.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

bool isBelow2To40(const DecimalValue& v) {
    return v.high() == 0 && v.low() < (uint64_t(1) << 40);
}

void checkValue(const DecimalValue& v) {
    require(v.scale() <= DecimalValue::kMaxScale);
    const QString text = v.toString();
    require(DecimalValue::isNumber(text));
    const DecimalValue back = DecimalValue::parse(text);
    require(back == v);
    require(back.toString() == text);
    require(text.size() <= v.characterCount());
    std::vector<char> buf(size_t(v.characterCount()) + 1);
    require(v.toLatin1(buf.data(), int(buf.size())) == int(text.size()));
    require(QString::fromLatin1(buf.data()) == text);
    require(v.fractionDigits() >= 0 && v.fractionDigits() <= v.scale());
    require(std::isfinite(v.toDouble()));
    (void)v.toInt32();
}

int signOf(const DecimalValue& v) {
    if (v.isZero())
        return 0;
    return v.isNegative() ? -1 : 1;
}

void checkArithmetic(const DecimalValue& a, const DecimalValue& b) {
    const DecimalValue sum = a + b, difference = a - b, product = a * b, quotient = a / b;
    for (const DecimalValue& r : {sum, difference, product, quotient, -a})
        checkValue(r);
    require(sum == b + a);
    require(product == b * a);
    require(a.compare(b) == -b.compare(a));
    require(signOf(difference) == a.compare(b));
    // NOLINTNEXTLINE(misc-redundant-expression): the law checked is that a value less itself is 0
    require((a - a).isZero());
    if (b.isZero())
        require(quotient.isZero());
    // The checked operations give the operators' results, or none where those saturate.
    for (const auto& [checked, plain] :
         {std::pair{DecimalValue::checkedSum(a, b), sum},
          std::pair{DecimalValue::checkedDifference(a, b), difference},
          std::pair{DecimalValue::checkedProduct(a, b), product}}) {
        if (checked)
            require(*checked == plain && checked->scale() == plain.scale());
    }
    // Small operands leave no room for rounding: the operations undo each other exactly.
    if (isBelow2To40(a) && isBelow2To40(b) && a.scale() <= 14 && b.scale() <= 14) {
        require(sum - b == a);
        if (!b.isZero())
            require(product / b == a);
    }
}

DecimalValue parseUtf16(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    return DecimalValue::parse(QStringView(text.data(), qsizetype(text.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecimalValue whole = DecimalValue::parseLatin1(bytes);
    checkValue(whole);
    // Both readings take the same characters the same way.
    const DecimalValue wide =
        DecimalValue::parse(QString::fromLatin1(bytes.data(), qsizetype(size)));
    require(wide == whole && wide.scale() == whole.scale() &&
            wide.isNegative() == whole.isNegative());
    (void)DecimalValue::isNumberLatin1(bytes);
    // The exact reading is the same reading, given only when nothing was cut off.
    const std::optional<DecimalValue> exact = DecimalValue::parseExactLatin1(bytes);
    if (exact)
        require(*exact == whole && exact->scale() == whole.scale());
    require(
        exact.has_value() ==
        DecimalValue::parseExact(QString::fromLatin1(bytes.data(), qsizetype(size))).has_value());
    checkValue(parseUtf16(data, size));

    // Two operands, split at the first line feed.
    const size_t split = bytes.find('\n');
    if (split != std::string_view::npos) {
        const DecimalValue a = DecimalValue::parseLatin1(bytes.substr(0, split));
        const DecimalValue b = DecimalValue::parseLatin1(bytes.substr(split + 1));
        checkValue(a);
        checkValue(b);
        checkArithmetic(a, b);
        checkArithmetic(b, a);
    }
    return 0;
}
