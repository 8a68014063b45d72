#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

// An exact decimal number: a 96-bit unsigned mantissa, a sign and a scale (a power of ten from
// 0 to 28 dividing the mantissa), laid out like the 16-byte OLE DECIMAL. Values read as "23.5"
// are held, compared and written back as 23.5, never through binary floating point.
//
// Arithmetic: add, subtract and multiply are exact while the result fits 96 bits; a result that
// needs more digits is rounded (half to even) by lowering its scale, and one whose integer part
// does not fit at all saturates to the largest mantissa with the result's sign. Division rounds
// the quotient to 28 significant digits (half to even); an exact quotient that fits is kept, with
// the smallest scale; division by zero gives 0. Nothing here throws or reports: the callers divide
// only by counts of at least 1.
class DecimalValue {
public:
    static constexpr int kMaxScale = 28;

    DecimalValue() = default;
    DecimalValue(int32_t n); // NOLINT: implicit like the integer conversion it stands for
    static DecimalValue fromInt64(int64_t n);
    static DecimalValue fromParts(uint32_t high, uint64_t low, uint8_t scale, bool negative);

    // Reads a plain decimal text (an optional sign, digits, at most one point) as values and
    // limits are read from logs: an integer part beyond the 96-bit mantissa saturates and digits
    // beyond what scale 28 keeps are cut off. Callers run isNumber() first.
    explicit DecimalValue(QStringView text) : DecimalValue(parse(text)) {}
    static DecimalValue parse(QStringView text);
    static DecimalValue parseLatin1(std::string_view text); // same rules on 8-bit text
    // The same reading when the value is the text's own: none when the integer part needs more
    // than the 96-bit mantissa (parse() saturates it) or a digit other than 0 lies beyond what
    // the mantissa and scale 28 keep (parse() cuts it off).
    static std::optional<DecimalValue> parseExact(QStringView text);
    static std::optional<DecimalValue> parseExactLatin1(std::string_view text);

    // Plain decimal number test: an optional leading sign, at most one ".", digits otherwise.
    // The empty text, "-" and "." pass.
    static bool isNumber(QStringView text);
    static bool isNumberLatin1(std::string_view text);

    uint8_t scale() const { return scale_; }
    bool isNegative() const { return sign_ != 0; }
    uint32_t high() const { return high_; }
    uint64_t low() const { return low_; }
    bool isZero() const { return high_ == 0 && low_ == 0; }

    DecimalValue operator+(const DecimalValue& other) const;
    DecimalValue operator-(const DecimalValue& other) const;
    DecimalValue operator*(const DecimalValue& other) const;
    DecimalValue operator/(const DecimalValue& other) const;
    DecimalValue operator-() const;
    DecimalValue& operator+=(const DecimalValue& other) { return *this = *this + other; }
    DecimalValue& operator-=(const DecimalValue& other) { return *this = *this - other; }
    // The sum, difference and product rounded as above, or none where the operators saturate.
    static std::optional<DecimalValue> checkedSum(const DecimalValue& a, const DecimalValue& b);
    static std::optional<DecimalValue> checkedDifference(const DecimalValue& a,
                                                         const DecimalValue& b);
    static std::optional<DecimalValue> checkedProduct(const DecimalValue& a, const DecimalValue& b);

    // Compare by value: 1.50 == 1.5, and -0 == 0.
    int compare(const DecimalValue& other) const { // -1, 0 or 1
        // Values of one column share scale and sign almost always: compare the mantissas.
        if (scale_ == other.scale_ && sign_ == other.sign_ && high_ == other.high_) {
            if (low_ == other.low_)
                return 0;
            const int magnitude = low_ < other.low_ ? -1 : 1;
            return sign_ ? -magnitude : magnitude;
        }
        return compareAligned(other);
    }
    bool operator==(const DecimalValue& other) const { return compare(other) == 0; }
    bool operator!=(const DecimalValue& other) const { return compare(other) != 0; }
    bool operator<(const DecimalValue& other) const { return compare(other) < 0; }
    bool operator>(const DecimalValue& other) const { return compare(other) > 0; }
    bool operator<=(const DecimalValue& other) const { return compare(other) <= 0; }
    bool operator>=(const DecimalValue& other) const { return compare(other) >= 0; }

    // Nearest integer, halves to even; saturates at the int32 bounds.
    int32_t toInt32() const;
    // The text form read back by the standard text-to-double conversion.
    double toDouble() const;

    // Shortest text: "12.5", "-0.25", "2", "0.00" for a zero mantissa with scale 2.
    QString toString() const;
    // The same text as 8-bit characters into buf (room for characterCount() + 1), terminated;
    // returns the number of characters written, or -1 (buf left empty) when it has no room.
    int toLatin1(char* buf, int size) const;
    // Length of the text form before trailing fraction zeros are dropped.
    int characterCount() const;
    // Digits after the point that the value needs: the scale less the mantissa's trailing zeros,
    // never below 0.
    int fractionDigits() const;

private:
    int compareAligned(const DecimalValue& other) const;

    uint16_t reserved_ = 0;
    uint8_t scale_ = 0;
    uint8_t sign_ = 0; // 0x80 = negative
    uint32_t high_ = 0;
    uint64_t low_ = 0;
};

static_assert(sizeof(DecimalValue) == 16);
