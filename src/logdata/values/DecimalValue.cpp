#include "logdata/values/DecimalValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr int kTextRoom = 32; // "-0." and 28 fraction digits, or "-" and 29 digits, and a 0
constexpr UInt128 kMaxMantissa = (UInt128(1) << 96) - 1;

constexpr std::array<UInt128, 39> kPowersOfTen = [] {
    std::array<UInt128, 39> powers{};
    UInt128 power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

int digitCount(UInt128 n) {
    int count = 0;
    while (count < 39 && n >= kPowersOfTen[count])
        ++count;
    return count;
}

// Intermediate results of aligned sums and of products: 96-bit mantissas times 10^28, or
// times each other, stay below 2^192.
struct Wide {
    std::array<uint64_t, 3> limb{}; // least significant first

    static Wide of(UInt128 n) {
        Wide w;
        w.limb[0] = uint64_t(n);
        w.limb[1] = uint64_t(n >> 64);
        return w;
    }
    bool fits96() const { return limb[2] == 0 && (limb[1] >> 32) == 0; }
    UInt128 low128() const { return (UInt128(limb[1]) << 64) | limb[0]; }
    bool isZero() const { return (limb[0] | limb[1] | limb[2]) == 0; }
    bool isOdd() const { return (limb[0] & 1) != 0; }

    void multiplyBy(uint64_t factor) {
        UInt128 carry = 0;
        for (auto& part : limb) {
            const UInt128 product = UInt128(part) * factor + carry;
            part = uint64_t(product);
            carry = product >> 64;
        }
    }
    void add(const Wide& other) {
        UInt128 carry = 0;
        for (size_t i = 0; i < limb.size(); ++i) {
            const UInt128 sum = UInt128(limb[i]) + other.limb[i] + carry;
            limb[i] = uint64_t(sum);
            carry = sum >> 64;
        }
    }
    // Requires *this >= other.
    void subtract(const Wide& other) {
        uint64_t borrow = 0;
        for (size_t i = 0; i < limb.size(); ++i) {
            const UInt128 take = UInt128(other.limb[i]) + borrow;
            borrow = UInt128(limb[i]) < take ? 1 : 0;
            limb[i] = uint64_t(UInt128(limb[i]) - take);
        }
    }
    // Divides in place and returns the remainder.
    uint32_t divideBy(uint32_t divisor) {
        UInt128 remainder = 0;
        for (size_t i = limb.size(); i-- > 0;) {
            const UInt128 current = (remainder << 64) | limb[i];
            limb[i] = uint64_t(current / divisor);
            remainder = current % divisor;
        }
        return uint32_t(remainder);
    }
    int compare(const Wide& other) const {
        for (size_t i = limb.size(); i-- > 0;) {
            if (limb[i] != other.limb[i])
                return limb[i] < other.limb[i] ? -1 : 1;
        }
        return 0;
    }
    void scaleUp(int powerOfTen) {
        while (powerOfTen > 0) {
            const int step = std::min(powerOfTen, 19);
            multiplyBy(uint64_t(kPowersOfTen[step]));
            powerOfTen -= step;
        }
    }
};

Wide multiply96(UInt128 a, UInt128 b) {
    const uint64_t a0 = uint64_t(a), a1 = uint64_t(a >> 64);
    const uint64_t b0 = uint64_t(b), b1 = uint64_t(b >> 64);
    Wide result = Wide::of(UInt128(a0) * b0);
    const Wide middle = Wide::of(UInt128(a0) * b1 + UInt128(a1) * b0); // below 2^97
    Wide shifted;
    shifted.limb[1] = middle.limb[0];
    shifted.limb[2] = middle.limb[1];
    result.add(shifted);
    Wide top;
    top.limb[2] = a1 * b1; // both below 2^32
    result.add(top);
    return result;
}

UInt128 mantissaOf(const DecimalValue& v) {
    return (UInt128(v.high()) << 64) | v.low();
}

DecimalValue make(UInt128 mantissa, int scale, bool negative) {
    return DecimalValue::fromParts(uint32_t(mantissa >> 64), uint64_t(mantissa), uint8_t(scale),
                                   negative);
}

DecimalValue saturated(bool negative) {
    return make(kMaxMantissa, 0, negative);
}

// Half to even on the last dropped digit, with sticky telling whether anything below it was
// nonzero.
bool roundsUp(uint32_t droppedDigit, bool sticky, bool odd) {
    return droppedDigit > 5 || (droppedDigit == 5 && (sticky || odd));
}

// Lowers the scale until the magnitude fits 96 bits and the scale is at most 28, rounding half
// to even; false when even scale 0 does not fit.
bool reduceToFit(Wide& magnitude, int& scale) {
    uint32_t dropped = 0;
    bool sticky = false;
    for (;;) {
        while (scale > DecimalValue::kMaxScale || !magnitude.fits96()) {
            if (scale == 0)
                return false;
            sticky = sticky || dropped != 0;
            dropped = magnitude.divideBy(10);
            --scale;
        }
        if (!roundsUp(dropped, sticky, magnitude.isOdd()))
            return true;
        magnitude.add(Wide::of(1));
        if (magnitude.fits96())
            return true;
        // The carry reached 2^96: one digit more must go. The value is now rounded up, so the
        // next dropped digit (6, from ...336) rounds up again, as the exact value would.
        dropped = 0;
        sticky = false;
    }
}

// An exact result of an operation before it is rounded into range.
struct Unrounded {
    Wide magnitude;
    int scale;
    bool negative;
};

// Rounded into range; none when the integer part does not fit. A zero result is never
// negative.
std::optional<DecimalValue> rounded(Unrounded result) {
    if (!reduceToFit(result.magnitude, result.scale))
        return std::nullopt;
    if (result.magnitude.isZero())
        result.negative = false;
    return make(result.magnitude.low128(), result.scale, result.negative);
}

// Rounded into range, saturated when the integer part does not fit.
DecimalValue finish(const Unrounded& result) {
    return rounded(result).value_or(saturated(result.negative));
}

Unrounded addSigned(const DecimalValue& a, bool aNegative, const DecimalValue& b, bool bNegative) {
    const int scale = std::max(a.scale(), b.scale());
    Wide x = Wide::of(mantissaOf(a));
    Wide y = Wide::of(mantissaOf(b));
    x.scaleUp(scale - a.scale());
    y.scaleUp(scale - b.scale());
    if (aNegative == bNegative) {
        x.add(y);
        return {x, scale, aNegative};
    }
    if (x.compare(y) >= 0) {
        x.subtract(y);
        return {x, scale, aNegative};
    }
    y.subtract(x);
    return {y, scale, bNegative};
}

Unrounded multiplied(const DecimalValue& a, const DecimalValue& b) {
    return {multiply96(mantissaOf(a), mantissaOf(b)), a.scale() + b.scale(),
            a.isNegative() != b.isNegative()};
}

// Integer digits of the quotient t = a / b (a, b > 0): e with 10^(e-1) <= t < 10^e.
int quotientExponent(UInt128 a, UInt128 b, UInt128 integerPart) {
    if (integerPart > 0)
        return digitCount(integerPart);
    int leadingZeros = 0;
    for (UInt128 x = a * 10; x < b; x *= 10) // a >= 1 and b < 2^96, so x stays below 2^100
        ++leadingZeros;
    return -leadingZeros;
}

struct GuardedQuotient {
    UInt128 digits; // floor(a / b * 10^places)
    bool exact;     // nothing was cut off
};

// The digits of a / b (a, b > 0) down to 10^-places. Every division that does not saturate
// asks for at least one place and for fewer than 30 digits in all, so the result fits 128 bits.
GuardedQuotient truncatedQuotient(UInt128 a, UInt128 b, int places) {
    UInt128 digits = a / b;
    UInt128 remainder = a % b;
    for (int i = 0; i < places; ++i) {
        remainder *= 10; // remainder < b < 2^96
        digits = digits * 10 + remainder / b;
        remainder %= b;
    }
    return {digits, remainder == 0};
}

// The text as the system reads it. Every character other than "." is one digit place, a
// non-digit counting as 0, so a leading sign is a leading zero; the first "." fixes the scale
// as the number of characters after it, further points included. The logger's texts are short;
// a longer text keeps its whole integer part (saturating beyond 96 bits) and as much of its
// fraction as fits 96 bits and scale 28, the rest cut off, not rounded, just as the characters
// beyond the 28th of a short text would be. So the text of every value reads back exactly.
class TextReader {
public:
    void take(bool isPoint, unsigned digit) {
        if (saturated_)
            return;
        if (fractionFull_) {
            lost_ = lost_ || digit != 0;
            return;
        }
        if (!point_) {
            if (isPoint)
                point_ = true;
            else
                takeIntegerDigit(digit);
        } else if (scale_ == DecimalValue::kMaxScale) {
            fractionFull_ = true;
            lost_ = digit != 0;
        } else if (isPoint) {
            ++scale_;
        } else {
            takeFractionDigit(digit);
        }
    }
    DecimalValue result(bool negative) const {
        return saturated_ ? saturated(negative) : make(mantissa_, scale_, negative);
    }
    // The value is that of the text: nothing saturated and no digit other than 0 cut off.
    bool isExact() const { return !saturated_ && !lost_; }

private:
    void takeIntegerDigit(unsigned digit) {
        mantissa_ = mantissa_ * 10 + digit;
        if (mantissa_ > kMaxMantissa)
            saturated_ = true;
    }
    void takeFractionDigit(unsigned digit) {
        const UInt128 longer = mantissa_ * 10 + digit;
        if (longer > kMaxMantissa) {
            fractionFull_ = true;
            lost_ = digit != 0;
            return;
        }
        mantissa_ = longer;
        ++scale_;
    }

    UInt128 mantissa_ = 0; // at most 2^96 - 1 between characters
    int scale_ = 0;
    bool point_ = false;
    bool fractionFull_ = false;
    bool saturated_ = false;
    bool lost_ = false; // a digit other than 0 was cut off the fraction
};

template <typename Char> DecimalValue parseChars(const Char* text, size_t length, bool* exact) {
    TextReader reader;
    for (size_t i = 0; i < length; ++i) {
        const Char c = text[i];
        const bool isDigit = c >= Char('0') && c <= Char('9');
        reader.take(c == Char('.'), isDigit ? unsigned(c - Char('0')) : 0);
    }
    if (exact)
        *exact = reader.isExact();
    return reader.result(length > 0 && text[0] == Char('-'));
}

template <typename Char>
std::optional<DecimalValue> parseExactChars(const Char* text, size_t length) {
    bool exact = false;
    const DecimalValue value = parseChars(text, length, &exact);
    return exact ? std::optional<DecimalValue>(value) : std::nullopt;
}

template <typename Char> bool isNumberChars(const Char* text, size_t length) {
    bool point = false;
    for (size_t i = 0; i < length; ++i) {
        const Char c = text[i];
        if (c == Char('+') || c == Char('-')) {
            if (i != 0)
                return false;
        } else if (c == Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (c < Char('0') || c > Char('9')) {
            return false;
        }
    }
    return true;
}

// Writes the text form into out (kTextRoom chars) without a terminator; returns its length.
int formatText(const DecimalValue& v, char* out) {
    const UInt128 mantissa = mantissaOf(v);
    const int scale = v.scale();
    int length = 0;
    if (v.isNegative())
        out[length++] = '-';
    if (mantissa == 0) {
        // Nothing of the mantissa is dropped, so the scale's zeros all stay: "0.00".
        out[length++] = '0';
        if (scale > 0)
            out[length++] = '.';
        for (int i = 0; i < scale; ++i)
            out[length++] = '0';
        return length;
    }
    // The mantissa's digits, left-padded with zeros so that at least one precedes the point.
    char digits[40]{};
    const int count = std::max(digitCount(mantissa), scale + 1);
    UInt128 rest = mantissa;
    for (int i = count; i-- > 0;) {
        digits[i] = char('0' + int(rest % 10));
        rest /= 10;
    }
    const int integerDigits = count - scale;
    int fractionEnd = count;
    while (fractionEnd > integerDigits && digits[fractionEnd - 1] == '0')
        --fractionEnd;
    std::copy(digits, digits + integerDigits, out + length);
    length += integerDigits;
    if (fractionEnd > integerDigits) {
        out[length++] = '.';
        std::copy(digits + integerDigits, digits + fractionEnd, out + length);
        length += fractionEnd - integerDigits;
    }
    return length;
}

} // namespace

DecimalValue::DecimalValue(int32_t n) : DecimalValue(fromInt64(n)) {}

DecimalValue DecimalValue::fromInt64(int64_t n) {
    const uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    return fromParts(0, magnitude, 0, n < 0);
}

DecimalValue DecimalValue::fromParts(uint32_t high, uint64_t low, uint8_t scale, bool negative) {
    if (scale > kMaxScale) {
        // Not a valid layout (a damaged file): the nearest value that has one.
        Wide magnitude = Wide::of((UInt128(high) << 64) | low);
        int reduced = scale;
        reduceToFit(magnitude, reduced);
        return make(magnitude.low128(), reduced, negative);
    }
    DecimalValue v;
    v.high_ = high;
    v.low_ = low;
    v.scale_ = scale;
    v.sign_ = negative ? 0x80 : 0;
    return v;
}

DecimalValue DecimalValue::parse(QStringView text) {
    return parseChars(text.utf16(), size_t(text.size()), nullptr);
}

DecimalValue DecimalValue::parseLatin1(std::string_view text) {
    return parseChars(text.data(), text.size(), nullptr);
}

std::optional<DecimalValue> DecimalValue::parseExact(QStringView text) {
    return parseExactChars(text.utf16(), size_t(text.size()));
}

std::optional<DecimalValue> DecimalValue::parseExactLatin1(std::string_view text) {
    return parseExactChars(text.data(), text.size());
}

bool DecimalValue::isNumber(QStringView text) {
    return isNumberChars(text.utf16(), size_t(text.size()));
}

bool DecimalValue::isNumberLatin1(std::string_view text) {
    return isNumberChars(text.data(), text.size());
}

DecimalValue DecimalValue::operator+(const DecimalValue& other) const {
    return finish(addSigned(*this, isNegative(), other, other.isNegative()));
}

DecimalValue DecimalValue::operator-(const DecimalValue& other) const {
    return finish(addSigned(*this, isNegative(), other, !other.isNegative()));
}

DecimalValue DecimalValue::operator*(const DecimalValue& other) const {
    return finish(multiplied(*this, other));
}

std::optional<DecimalValue> DecimalValue::checkedSum(const DecimalValue& a, const DecimalValue& b) {
    return rounded(addSigned(a, a.isNegative(), b, b.isNegative()));
}

std::optional<DecimalValue> DecimalValue::checkedDifference(const DecimalValue& a,
                                                            const DecimalValue& b) {
    return rounded(addSigned(a, a.isNegative(), b, !b.isNegative()));
}

std::optional<DecimalValue> DecimalValue::checkedProduct(const DecimalValue& a,
                                                         const DecimalValue& b) {
    return rounded(multiplied(a, b));
}

DecimalValue DecimalValue::operator/(const DecimalValue& other) const {
    if (other.isZero() || isZero())
        return DecimalValue();
    const bool negative = isNegative() != other.isNegative();
    const UInt128 a = mantissaOf(*this), b = mantissaOf(other);
    const int shift = other.scale_ - scale_; // quotient = (a / b) * 10^shift
    const int exponent = quotientExponent(a, b, a / b) + shift;
    if (exponent > 29)
        return saturated(negative);
    // An exact quotient may use all 29 digits that fit; a rounded one keeps 28 significant
    // digits. Either way the scale stays within 0 .. 28.
    int scale = std::clamp(kMaxScale + 1 - exponent, 0, kMaxScale);
    const int roundedScale = std::clamp(kMaxScale - exponent, 0, kMaxScale);
    // One guard digit beyond the scale, truncated; below 10^30.
    const GuardedQuotient q = truncatedQuotient(a, b, scale + 1 + shift);
    UInt128 mantissa = q.digits / 10;
    uint32_t dropped = uint32_t(q.digits % 10);
    bool sticky = !q.exact;
    const bool keptWhole = dropped == 0 && !sticky && mantissa <= kMaxMantissa;
    if (!keptWhole && scale > roundedScale) {
        sticky = sticky || dropped != 0;
        dropped = uint32_t(mantissa % 10);
        mantissa /= 10;
        scale = roundedScale;
    }
    if (dropped == 0 && !sticky) {
        for (; scale > 0 && mantissa % 10 == 0; --scale)
            mantissa /= 10;
    } else if (roundsUp(dropped, sticky, (mantissa & 1) != 0)) {
        ++mantissa;
    }
    if (mantissa > kMaxMantissa)
        return saturated(negative);
    return make(mantissa, scale, negative && mantissa != 0);
}

DecimalValue DecimalValue::operator-() const {
    DecimalValue v = *this;
    v.sign_ = isZero() ? 0 : uint8_t(sign_ ^ 0x80);
    return v;
}

int DecimalValue::compareAligned(const DecimalValue& other) const {
    const int mySign = isZero() ? 0 : (isNegative() ? -1 : 1);
    const int otherSign = other.isZero() ? 0 : (other.isNegative() ? -1 : 1);
    if (mySign != otherSign)
        return mySign < otherSign ? -1 : 1;
    if (mySign == 0)
        return 0;
    const int scale = std::max(scale_, other.scale_);
    Wide x = Wide::of(mantissaOf(*this));
    Wide y = Wide::of(mantissaOf(other));
    x.scaleUp(scale - scale_);
    y.scaleUp(scale - other.scale_);
    return x.compare(y) * mySign;
}

int32_t DecimalValue::toInt32() const {
    const UInt128 divisor = kPowersOfTen[scale_];
    UInt128 whole = mantissaOf(*this) / divisor;
    const UInt128 rest = mantissaOf(*this) % divisor;
    if (scale_ > 0 && (rest * 2 > divisor || (rest * 2 == divisor && (whole & 1) != 0)))
        ++whole;
    constexpr UInt128 kLargest = UInt128(std::numeric_limits<int32_t>::max());
    if (!isNegative())
        return whole > kLargest ? std::numeric_limits<int32_t>::max() : int32_t(whole);
    if (whole > kLargest + 1)
        return std::numeric_limits<int32_t>::min();
    return int32_t(-int64_t(whole));
}

double DecimalValue::toDouble() const {
    // A mantissa below 2^53 and a power of ten up to 10^22 are both exact doubles, and IEEE
    // division rounds their quotient correctly: the same double the text conversion gives,
    // without the text. Zero goes the text's way, which keeps the sign of "-0".
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (high_ == 0 && low_ != 0 && low_ < (uint64_t(1) << 53) && scale_ < std::size(kExactPowers)) {
        const double magnitude = double(low_) / kExactPowers[scale_];
        return isNegative() ? -magnitude : magnitude;
    }
    char text[kTextRoom];
    const int length = formatText(*this, text);
    double result = 0;
    std::from_chars(text, text + length, result);
    return result;
}

QString DecimalValue::toString() const {
    char text[kTextRoom];
    const int length = formatText(*this, text);
    return QString::fromLatin1(text, length);
}

int DecimalValue::toLatin1(char* buf, int size) const {
    if (buf == nullptr || size <= 0)
        return -1;
    char text[kTextRoom];
    const int length = formatText(*this, text);
    if (length >= size) {
        buf[0] = '\0';
        return -1;
    }
    std::copy(text, text + length, buf);
    buf[length] = '\0';
    return length;
}

int DecimalValue::characterCount() const {
    const int digits = digitCount(mantissaOf(*this));
    const int scale = scale_;
    int length;
    if (scale >= digits)
        length = scale + 2; // "0." before the digits, also 2 for a zero with scale 0
    else if (scale > 0)
        length = digits + 1;
    else
        length = digits;
    return length + (isNegative() ? 1 : 0);
}

int DecimalValue::fractionDigits() const {
    UInt128 mantissa = mantissaOf(*this);
    if (scale_ == 0 || mantissa == 0)
        return 0;
    int trailingZeros = 0;
    for (; mantissa % 10 == 0; mantissa /= 10)
        ++trailingZeros;
    return std::max(0, scale_ - trailingZeros);
}
