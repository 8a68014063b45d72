/*
 * Checks a decimal number made of a 96-bit mantissa, a scale of 0 to 28 and a sign. The helpers d
 * and text read and print values for most tests, so a fault in parsing or printing can surface in
 * the arithmetic tests too. Where the printed form hides something, the tests also look at
 * mantissa, scale and sign. Results that do not fit lose decimal places first, and only when none
 * are left do they stop at the largest magnitude.
 */
#include "logdata/values/DecimalValue.h"

#include "../../DecimalTestText.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace DecimalTestText;

namespace {

// The mantissa's digits, whatever the scale and sign.
std::string mantissaDigits(const DecimalValue& v) {
    // With scale 0 and no sign the value prints as a plain integer, so 12.50 shows its stored
    // digits, 1250.
    return text(DecimalValue::fromParts(v.high(), v.low(), 0, false));
}

// The mantissa and scale keep the zeros of the input, while the formatted text drops them: "12.50"
// is held as 1250 with scale 2 and printed as 12.5.
struct ParseCase {
    const char* input;
    const char* mantissa;
    int scale;
    bool negative;
    const char* formatted;
};

TEST(DecimalValueParse, ReadsTextAsTheLoggerWritesIt) {
    // A zero is printed with its full scale and its sign, so "0.00" and "-0.0" come back as
    // written. An empty text, a lone sign and a lone point read as zero. The last input is 2^64,
    // the first integer that needs the high word of the mantissa.
    const std::vector<ParseCase> cases = {
        {"-12.5", "125", 1, true, "-12.5"},
        {"12.50", "1250", 2, false, "12.5"},
        {"3.0", "30", 1, false, "3"},
        {"0.05", "5", 2, false, "0.05"},
        {"10", "10", 0, false, "10"},
        {"+7", "7", 0, false, "7"},
        {"007", "7", 0, false, "7"},
        {".5", "5", 1, false, "0.5"},
        {"-.25", "25", 2, true, "-0.25"},
        {"5.", "5", 0, false, "5"},
        {"0.00", "0", 2, false, "0.00"},
        {"-0.0", "0", 1, true, "-0.0"},
        {"", "0", 0, false, "0"},
        {"-", "0", 0, true, "-0"},
        {".", "0", 0, false, "0"},
        {"18446744073709551616", "18446744073709551616", 0, false, "18446744073709551616"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const DecimalValue v = d(c.input);
        EXPECT_EQ(mantissaDigits(v), c.mantissa);
        EXPECT_EQ(v.scale(), c.scale);
        EXPECT_EQ(v.isNegative(), c.negative);
        EXPECT_EQ(text(v), c.formatted);
    }
}

// Texts that fail the number test are still read, one digit place per character: a non-digit
// is a 0, and the first point counts every character after it.
TEST(DecimalValueParse, ReadsNonDigitsAsZeroPlaces) {
    // In " 2.5 " the blanks are zero digits: the mantissa is 0250 and two characters follow the
    // point, so the scale is 2 and the value 2.5. In "1.2.3" the second point adds a place to the
    // scale but no digit: 123 with scale 3 is 0.123.
    const std::vector<ParseCase> cases = {
        {"1a2", "102", 0, false, "102"},     {"1-2", "102", 0, false, "102"},
        {"1e5", "105", 0, false, "105"},     {"N/A", "0", 0, false, "0"},
        {"1.2.3", "123", 3, false, "0.123"}, {"a5", "5", 0, false, "5"},
        {" 2.5 ", "250", 2, false, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const DecimalValue v = d(c.input);
        EXPECT_EQ(mantissaDigits(v), c.mantissa);
        EXPECT_EQ(v.scale(), c.scale);
        EXPECT_EQ(text(v), c.formatted);
    }
}

// Beyond 28 characters the text is longer than anything the logger writes; the value must still
// keep its magnitude: the integer part stays whole (or saturates) and the fraction is cut off
// where it no longer fits 96 bits or scale 28.
TEST(DecimalValueParse, LongTextsKeepTheirMagnitude) {
    // 79228162514264337593543950336 is 2^96, one above the largest mantissa, and saturates.
    // Fractions are cut and not rounded: 99999999999999999999999999.999 would need 29 nines, so
    // one place goes and .99 remains, where rounding would have carried into the integer part.
    // Leading zeros take up no room, however many there are.
    const std::vector<ParseCase> cases = {
        {kLargest, kLargest, 0, false, kLargest},
        {"79228162514264337593543950336", kLargest, 0, false, kLargest},
        {"-123456789012345678901234567890", kLargest, 0, true, "-79228162514264337593543950335"},
        {"-1234567890123456789012345.678", "1234567890123456789012345678", 3, true,
         "-1234567890123456789012345.678"},
        {"-7.9228162514264337593543950335", kLargest, 28, true, "-7.9228162514264337593543950335"},
        {"000000000000000000000000000000001.5", "15", 1, false, "1.5"},
        {"0.12345678901234567890123456789", "1234567890123456789012345678", 28, false,
         "0.1234567890123456789012345678"},
        {"0.00000000000000000000000000001", "0", 28, false, "0.0000000000000000000000000000"},
        {"1.000000000000000000000000000000", "10000000000000000000000000000", 28, false, "1"},
        {"99999999999999999999999999.999", "9999999999999999999999999999", 2, false,
         "99999999999999999999999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const DecimalValue v = d(c.input);
        EXPECT_EQ(mantissaDigits(v), c.mantissa);
        EXPECT_EQ(v.scale(), c.scale);
        EXPECT_EQ(v.isNegative(), c.negative);
        EXPECT_EQ(text(v), c.formatted);
    }
}

// The reading that says whether the value is the text's own: texts beyond the 96-bit mantissa,
// and texts with digits other than 0 beyond what 28 places keep, give none.
TEST(DecimalValueParse, ExactReadingRefusesWhatTheTypeCannotHold) {
    struct Case {
        const char* input;
        bool held;
    };
    // What counts is whether a digit other than 0 would be lost. A 1 in the 29th decimal place is
    // refused, while thirty zeros after "1." are accepted because dropping two of them changes
    // nothing. Leading zeros do no harm, and an empty text counts as an exact 0.
    const std::vector<Case> cases = {
        {"23.5", true},
        {kLargest, true},
        {"-79228162514264337593543950335", true},
        {"79228162514264337593543950336", false},
        {"99999999999999999999999999999", false}, // 29 digits, silently 2^96 - 1 before
        {"-123456789012345678901234567890", false},
        {"0.1234567890123456789012345678", true},
        {"0.12345678901234567890123456789", false},
        {"0.00000000000000000000000000001", false},
        {"1.000000000000000000000000000000", true},
        {"99999999999999999999999999.99", true},
        {"99999999999999999999999999.999", false},
        {"000000000000000000000000000000001.5", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::optional<DecimalValue> exact = DecimalValue::parseExactLatin1(c.input);
        EXPECT_EQ(exact.has_value(), c.held);
        // The UTF-16 reading must accept and refuse the same texts as the Latin-1 one.
        const std::optional<DecimalValue> wide =
            DecimalValue::parseExact(QString::fromLatin1(c.input));
        EXPECT_EQ(wide.has_value(), c.held);
        // An exact reading has to be the ordinary one. The scale is compared separately because ==
        // looks at the value only and takes 1.50 and 1.5 as equal.
        if (exact) {
            EXPECT_EQ(*exact, d(c.input));
            EXPECT_EQ(exact->scale(), d(c.input).scale());
        }
    }
}

TEST(DecimalValueArithmetic, CheckedOperationsRefuseWhatSaturates) {
    // The plain operators stop at the largest magnitude without a sign of it; the checked forms
    // return an empty optional instead. Either end of the range counts, and so does subtracting a
    // negative number from the largest. 10^20 times 10^9 is 10^29, above the limit of about 7.9 *
    // 10^28, although both factors are far from it.
    const DecimalValue largest = d(kLargest);
    EXPECT_FALSE(DecimalValue::checkedSum(largest, DecimalValue(1)));
    EXPECT_FALSE(DecimalValue::checkedSum(-largest, DecimalValue(-1)));
    EXPECT_FALSE(DecimalValue::checkedDifference(largest, -DecimalValue(1)));
    EXPECT_FALSE(DecimalValue::checkedProduct(largest, DecimalValue(2)));
    EXPECT_FALSE(DecimalValue::checkedProduct(d("100000000000000000000"), d("1000000000")));
    // Comparing the optional with a plain value also fails when it is empty, so no separate
    // has_value test is needed.
    EXPECT_EQ(DecimalValue::checkedSum(largest, DecimalValue(-1)), largest - DecimalValue(1));
    EXPECT_EQ(DecimalValue::checkedDifference(largest, largest), DecimalValue());
    EXPECT_EQ(DecimalValue::checkedProduct(d("1.5"), d("-2")), d("-3"));
    // A product that only needs rounding is no overflow.
    EXPECT_EQ(DecimalValue::checkedProduct(d("0.1234567890123456789012345678"), d("0.5")),
              d("0.1234567890123456789012345678") * d("0.5"));
}

TEST(DecimalValueParse, MantissaCrossesThe64BitBoundary) {
    // The mantissa is (2^64 + 1) * 10 + 5 = 10 * 2^64 + 15, which gives 10 in the high word and 15
    // in the low one. A carry lost between the words would show here.
    const DecimalValue v = d("18446744073709551617.5"); // (2^64 + 1) + 0.5
    EXPECT_EQ(v.high(), 10u);
    EXPECT_EQ(v.low(), 15u);
    EXPECT_EQ(v.scale(), 1);
    EXPECT_EQ(d(kLargest).high(), 0xFFFFFFFFu);
    EXPECT_EQ(d(kLargest).low(), 0xFFFFFFFFFFFFFFFFull);
}

TEST(DecimalValueParse, Utf16AndLatin1ReadAlike) {
    const std::vector<const char*> inputs = {
        "-12.5", "0.05", "", "1.2.3", "N/A", kLargest, "0.12345678901234567890123456789"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        const DecimalValue wide = DecimalValue::parse(QString::fromLatin1(input));
        const DecimalValue narrow = d(input);
        EXPECT_EQ(text(wide), text(narrow));
        EXPECT_EQ(wide.scale(), narrow.scale());
        EXPECT_EQ(DecimalValue(QString::fromLatin1(input)), narrow);
    }
    // A digit outside ASCII is no digit, and no character outside Latin-1 is mistaken for one.
    EXPECT_EQ(text(DecimalValue::parse(u"1\u00B02")), "102");
    // The low byte of U+0132 is 0x32, the code of "2". Cutting characters down to a byte before
    // testing them would read a 2 here instead of 0.
    EXPECT_EQ(text(DecimalValue::parse(u"\u0661\u0132")), "0");
}

TEST(DecimalValueFormat, RoundTripsThroughText) {
    // Only texts already in printed form belong in this list: no zeros at the end of a fraction
    // unless the value is zero, no plus sign and no bare point. Anything else would print
    // differently from how it was written.
    const std::vector<const char*> texts = {"12.5",
                                            "-0.25",
                                            "2",
                                            "0.5",
                                            "10",
                                            "0.00",
                                            "0",
                                            "-0",
                                            "-0.0",
                                            "0.001",
                                            "100",
                                            kLargest,
                                            "-7.9228162514264337593543950335",
                                            "0.0000000000000000000000000001"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const DecimalValue v = d(t);
        EXPECT_EQ(text(v), t);
        EXPECT_EQ(d(text(v).c_str()), v);
    }
}

TEST(DecimalValueFormat, ExamplesFromMantissaAndScale) {
    struct Case {
        uint64_t mantissa;
        uint8_t scale;
        bool negative;
        const char* formatted;
    };
    // Zeros at the end of the fraction go, and the point goes with them if nothing is left: 1000
    // with scale 3 prints as "1". Zeros of the integer part stay, as in "10". A mantissa shorter
    // than its scale is filled up with zeros after "0.".
    const std::vector<Case> cases = {
        {125, 1, false, "12.5"},  {150, 2, false, "1.5"},
        {20, 1, false, "2"},      {5, 1, false, "0.5"},
        {25, 2, true, "-0.25"},   {10, 0, false, "10"},
        {0, 2, false, "0.00"},    {0, 0, false, "0"},
        {5, 3, false, "0.005"},   {50, 3, false, "0.05"},
        {100, 3, false, "0.1"},   {1000, 3, false, "1"},
        {1010, 3, false, "1.01"}, {7, 28, false, "0.0000000000000000000000000007"},
    };
    for (const auto& c : cases) {
        const DecimalValue v = DecimalValue::fromParts(0, c.mantissa, c.scale, c.negative);
        SCOPED_TRACE(c.formatted);
        EXPECT_EQ(text(v), c.formatted);
        // The longest text takes 31 characters: a sign, "0." and 28 places. With the terminator
        // that is 32, so 40 is enough.
        char buf[40];
        // The returned length leaves out the terminator.
        EXPECT_EQ(v.toLatin1(buf, sizeof buf), int(std::strlen(c.formatted)));
        EXPECT_STREQ(buf, c.formatted);
    }
}

TEST(DecimalValueFormat, Latin1NeedsRoomForTheTerminator) {
    const DecimalValue v = d("-12.5");
    char buf[8] = "xxxxxxx";
    // Five characters and the terminator fill the 6 bytes exactly. With 5 bytes the call returns
    // -1 and leaves an empty string, never a shortened number that could be taken for a real one.
    EXPECT_EQ(v.toLatin1(buf, 6), 5);
    EXPECT_STREQ(buf, "-12.5");
    EXPECT_EQ(v.toLatin1(buf, 5), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(v.toLatin1(nullptr, 8), -1);
}

// characterCount is an upper bound taken before zeros are dropped, while fractionDigits leaves out
// the zeros at the end of the fraction.
struct CountCase {
    const char* input;
    int characterCount;
    int fractionDigits;
};

TEST(DecimalValueFormat, CharacterCountAndFractionDigits) {
    // "1.50" counts 4 characters but prints 3, and "0" counts 2 but prints 1. "1.2300" has 2
    // fraction digits. A zero has none, even where it prints as 0.00.
    const std::vector<CountCase> cases = {
        {"12.5", 4, 1},    {"1.50", 4, 1},
        {"2.0", 3, 0},     {"0.5", 3, 1},
        {"-0.25", 5, 2},   {"10", 2, 0},
        {"0.00", 4, 0},    {"0", 2, 0},
        {"-7", 2, 0},      {"0.005", 5, 3},
        {"1.2300", 6, 2},  {"100.00", 6, 0},
        {kLargest, 29, 0}, {"-0.0000000000000000000000000001", 31, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const DecimalValue v = d(c.input);
        EXPECT_EQ(v.characterCount(), c.characterCount);
        EXPECT_EQ(v.fractionDigits(), c.fractionDigits);
        // The count sizes buffers: the text always fits it.
        EXPECT_LE(v.toString().size(), v.characterCount());
        // The count does not include the terminator, hence the extra byte.
        std::vector<char> buf(size_t(v.characterCount()) + 1);
        EXPECT_EQ(v.toLatin1(buf.data(), int(buf.size())), int(v.toString().size()));
    }
}

struct NumberCase {
    const char* input;
    bool isNumber;
};

TEST(DecimalValueNumberTest, AcceptsOnlyPlainDecimals) {
    // Allowed are at most one sign at the front, ASCII digits and at most one point, and nothing
    // has to be present, so "", "-" and "." pass. Blanks, exponents and commas fail. The test
    // judges the form only: parse still reads a refused text, "1e5" for instance as 105.
    const std::vector<NumberCase> cases = {
        {"+7", true},     {"-0.5", true}, {"", true},     {"-", true},      {".", true},
        {"+", true},      {"12", true},   {"-.5", true},  {"5.", true},     {"1-2", false},
        {"1.2.3", false}, {"N/A", false}, {"1e5", false}, {"+-1", false},   {"--1", false},
        {" 1", false},    {"1 ", false},  {"1,5", false}, {"Error", false}, {"..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(DecimalValue::isNumberLatin1(c.input), c.isNumber);
        EXPECT_EQ(DecimalValue::isNumber(QString::fromLatin1(c.input)), c.isNumber);
    }
    EXPECT_FALSE(DecimalValue::isNumber(u"\u0661"));        // Arabic-Indic one
    EXPECT_FALSE(DecimalValue::isNumber(u"1\uFF0E5"));      // full-width point
    EXPECT_FALSE(DecimalValue::isNumberLatin1("\xB2"));     // superscript two
    // The length is given explicitly so that the zero byte belongs to the text; as a plain C
    // string it would end after the 1 and pass.
    EXPECT_FALSE(DecimalValue::isNumberLatin1({"1\0", 2})); // embedded terminator
}

// The scale stands beside the text because printing hides it: -1.5 * 2 is held as 30 with scale 1
// and a sign, but prints as -3.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* result;
    int scale;
};

// Any character other than '+', '-' and '*' divides, so a mistyped operator in a table shows up as
// a wrong result, not as an error.
DecimalValue apply(const DecimalValue& a, char op, const DecimalValue& b) {
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

void expectResults(const std::vector<ArithmeticCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const DecimalValue r = apply(d(c.a), c.op, d(c.b));
        EXPECT_EQ(text(r), c.result);
        EXPECT_EQ(r.scale(), c.scale);
    }
}

TEST(DecimalValueArithmetic, AddAndSubtract) {
    // The result takes the larger scale of the two operands, and a difference of zero keeps it:
    // "0.000". In the first rounding case scale 1 would need 79228162514264337593543950335.5,
    // which rounds up to 2^96 and no longer fits, so the scale falls to 0. A tie goes to the even
    // neighbour: 70000000000000000000000000000.5 goes down, 70000000000000000000000000001.5 goes
    // up.
    expectResults({
        {"1.50", '+', "1", "2.5", 2},
        {"0.1", '+', "0.2", "0.3", 1},
        {"18446744073709551615", '+', "1", "18446744073709551616", 0},
        {"18446744073709551616", '-', "1", "18446744073709551615", 0},
        {"-1", '-', "-1", "0", 0},
        {"1", '-', "2.5", "-1.5", 1},
        {"-2.5", '+', "1", "-1.5", 1},
        {"123.456", '-', "123.456", "0.000", 3},
        {"0.0000000000000000000000000001", '+', "1", "1.0000000000000000000000000001", 28},
        // The sum needs 30 digits: the scale drops, rounding half to even.
        {"7922816251426433759354395033.5", '+', "0.05", "7922816251426433759354395034", 0},
        {"1000000000000000000000000000", '+', "0.5", "1000000000000000000000000000.5", 1},
        {"70000000000000000000000000000", '+', "0.5", "70000000000000000000000000000", 0},
        {"70000000000000000000000000001", '+', "0.5", "70000000000000000000000000002", 0},
        // No scale left to drop: saturation with the result's sign.
        {kLargest, '+', "0.5", kLargest, 0},
        {"-79228162514264337593543950335", '-', "1", "-79228162514264337593543950335", 0},
    });
}

TEST(DecimalValueArithmetic, Multiply) {
    // The scales add up: 1.1 * 1.1 is 121 with scale 2. 7922816251426433759354395033.5 * 2 would
    // have a 30-digit mantissa at scale 1 and so falls to scale 0. A product of zero loses its
    // sign but keeps its scale, hence "0.0" for -1.5 * 0. Of the small products, 15 with scale 29
    // becomes 2, 25 also becomes 2 and 35 becomes 4, while 251 with scale 30 is past the tie and
    // becomes 3.
    expectResults({
        {"1.1", '*', "1.1", "1.21", 2},
        {"-1.5", '*', "2", "-3", 1},
        {"-1.5", '*', "0", "0.0", 1},
        {"4294967296", '*', "4294967296", "18446744073709551616", 0},
        {"18446744073709551615", '*', "4294967295", "79228162495817593515539431425", 0},
        {kLargest, '*', "0.0000000000000000000000000001", "7.9228162514264337593543950335", 28},
        {"12345678901234.5678", '*', "98765432109876.5432", "1219326311370217943225118122.2", 1},
        {"7922816251426433759354395033.5", '*', "2", "15845632502852867518708790067", 0},
        // Scale 29 and 30 products come down to 28, halves to even.
        {"0.00000000000015", '*', "0.000000000000001", "0.0000000000000000000000000002", 28},
        {"0.00000000000025", '*', "0.000000000000001", "0.0000000000000000000000000002", 28},
        {"0.00000000000035", '*', "0.000000000000001", "0.0000000000000000000000000004", 28},
        {"0.000000000000251", '*', "0.000000000000001", "0.0000000000000000000000000003", 28},
        {"0.00000000000005", '*', "0.000000000000001", "0.0000000000000000000000000000", 28},
        {"18446744073709551616", '*', "18446744073709551616", kLargest, 0},
        {"-18446744073709551616", '*', "18446744073709551616", "-79228162514264337593543950335", 0},
    });
}

TEST(DecimalValueArithmetic, Divide) {
    // An exact quotient gets the smallest scale that holds it, so 1.00 / 1 has scale 0. Dividing
    // by zero gives 0 and raises no error. 10 / 3 keeps 28 digits, one of them before the point,
    // so its scale is 27. Half of 19999999999999999999999999999 ends in .5 and would need a
    // mantissa above 96 bits; it is rounded to 28 digits, and the tie goes to the even
    // 10000000000000000000000000000. A quotient too large for the type saturates with its sign.
    expectResults({
        {"1", '/', "3", "0.3333333333333333333333333333", 28},
        {"2", '/', "3", "0.6666666666666666666666666667", 28},
        {"10", '/', "3", "3.333333333333333333333333333", 27},
        {"1", '/', "7", "0.1428571428571428571428571429", 28},
        {"-1", '/', "7", "-0.1428571428571428571428571429", 28},
        {"10", '/', "4", "2.5", 1},
        {"47", '/', "2", "23.5", 1},
        {"-7", '/', "2", "-3.5", 1},
        {"1.00", '/', "1", "1", 0},
        {"100", '/', "4", "25", 0},
        {"-36", '/', "4.0", "-9", 0},
        {"39996", '/', "5", "7999.2", 1}, // 79992 followed by 24 zeros would not fit 96 bits
        {"1", '/', "0", "0", 0},
        {"0", '/', "5", "0", 0},
        {"2", '/', "0.0000000000000000000000000001", "20000000000000000000000000000", 0},
        {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002", 28},
        {"0.0000000000000000000000000005", '/', "2", "0.0000000000000000000000000002", 28},
        {"1", '/', kLargest, "0.0000000000000000000000000000", 28},
        // An exact quotient may use all 29 digits; a rounded one keeps 28.
        {kLargest, '/', "1", kLargest, 0},
        {"7922816251426433759354395033.5", '/', "1", "7922816251426433759354395033.5", 1},
        {"9999999999999999999999999999", '/', "0.3", "33333333333333333333333333330", 0},
        {"19999999999999999999999999999", '/', "2", "10000000000000000000000000000", 0},
        {"19999999999999999999999999999", '/', "3", "6666666666666666666666666666", 0},
        {"2", '/', "2.000000000000000000000000001", "0.9999999999999999999999999995", 28},
        {kLargest, '/', "0.5", kLargest, 0},
        {kLargest, '/', "-0.1", "-79228162514264337593543950335", 0},
    });
}

TEST(DecimalValueArithmetic, MeanPrintsWithOneDecimal) {
    const DecimalValue mean = DecimalValue(47) / DecimalValue(2);
    // 23.5 is a sum of powers of two and therefore exact as a double, so neither the comparison
    // nor the "%.1f" text depends on rounding.
    EXPECT_EQ(mean.toDouble(), 23.5);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", mean.toDouble());
    EXPECT_STREQ(buf, "23.5");
}

TEST(DecimalValueArithmetic, CompoundAssignmentAndNegation) {
    // The sum relies on a new value being zero. 23.5 - 0.25 + 1.75 is 25.00 and prints as 25.
    DecimalValue sum;
    for (const char* t : {"23.5", "-0.25", "1.75"})
        sum += d(t);
    EXPECT_EQ(text(sum), "25");
    sum -= d("0.5");
    EXPECT_EQ(text(sum), "24.5");
    EXPECT_EQ(text(-sum), "-24.5");
    EXPECT_EQ(text(-(-sum)), "24.5");
    // Arithmetic gives no negative zero: negating 0 and adding opposites both leave the sign
    // clear, whereas parsing "-0" keeps it.
    EXPECT_FALSE((-d("0")).isNegative());
    EXPECT_FALSE((d("-1.5") + d("1.5")).isNegative());
}

// The expected sign is that of a against b: -1 when a is smaller, 0 when equal, 1 when larger.
struct CompareCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(DecimalValueCompare, ByValue) {
    // Scale and the sign of a zero must not matter. The largest value and
    // 7922816251426433759354395033.5 share one mantissa and differ only in scale; bringing them to
    // the same scale needs ten times the largest mantissa, more than 96 bits, so a comparison that
    // aligned them within 96 bits would go wrong here.
    const std::vector<CompareCase> cases = {
        {"1.50", "1.5", 0},
        {"-0", "0", 0},
        {"-0.00", "0", 0},
        {"-1", "0", -1},
        {"-2", "-1", -1},
        {"0.1", "0.09", 1},
        {"-0.1", "-0.09", -1},
        {"18446744073709551616", "18446744073709551615.9", 1},
        {kLargest, "7922816251426433759354395033.5", 1},
        {kLargest, "79228162514264337593543950335.0", 0},
        {"0.0000000000000000000000000001", "0", 1},
        {"3", "2.9999999999999999999999999999", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const DecimalValue a = d(c.a), b = d(c.b);
        EXPECT_EQ(a.compare(b), c.expected);
        // Swapping the operands must turn the sign round, which tests the alignment of scales from
        // the other side as well.
        EXPECT_EQ(b.compare(a), -c.expected);
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a != b, c.expected != 0);
        EXPECT_EQ(a < b, c.expected < 0);
        EXPECT_EQ(a > b, c.expected > 0);
        EXPECT_EQ(a <= b, c.expected <= 0);
        EXPECT_EQ(a >= b, c.expected >= 0);
    }
}

struct IntegerCase {
    const char* input;
    int32_t expected;
};

TEST(DecimalValueConversion, ToInt32RoundsHalvesToEven) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Only a true tie goes to the even neighbour: 2.5 gives 2, but a single 1 in the 28th place
    // after it gives 3, so the whole dropped fraction has to be considered. 2147483647.5 rounds to
    // 2147483648 and is limited to the maximum, while -2147483648.5 rounds to the minimum itself.
    // Larger values stop at the nearer end.
    const std::vector<IntegerCase> cases = {
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"0.5", 0},
        {"1.5", 2},
        {"-0.5", 0},
        {"2.4999999999999999999999999999", 2},
        {"2.5000000000000000000000000001", 3},
        {"7", 7},
        {"-7.00", -7},
        {"2147483647", kMax},
        {"2147483647.5", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483648.5", kMin},
        {"-2147483649", kMin},
        {kLargest, kMax},
        {"-79228162514264337593543950335", kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(d(c.input).toInt32(), c.expected);
    }
}

TEST(DecimalValueConversion, FromIntegers) {
    // The magnitude 2147483648 does not fit int32_t, so the sign cannot be removed by negating the
    // value in its own type. The 64-bit minimum below has the same difficulty.
    EXPECT_EQ(text(DecimalValue(std::numeric_limits<int32_t>::min())), "-2147483648");
    EXPECT_EQ(text(DecimalValue(0)), "0");
    EXPECT_FALSE(DecimalValue(0).isNegative());
    EXPECT_EQ(text(DecimalValue::fromInt64(std::numeric_limits<int64_t>::min())),
              "-9223372036854775808");
    EXPECT_EQ(text(DecimalValue::fromInt64(std::numeric_limits<int64_t>::max())),
              "9223372036854775807");
    EXPECT_EQ(DecimalValue(), DecimalValue(0));
}

TEST(DecimalValueConversion, ToDoubleGoesThroughTheText) {
    // The literals are the doubles nearest to the same decimal texts, so exact equality is the
    // right test even for 0.1, which no double holds exactly.
    EXPECT_EQ(d("23.5").toDouble(), 23.5);
    EXPECT_EQ(d("-0.25").toDouble(), -0.25);
    EXPECT_EQ(d("0.1").toDouble(), 0.1);
    EXPECT_EQ(d("12.50").toDouble(), 12.5);
    EXPECT_EQ(d(kLargest).toDouble(), 79228162514264337593543950335.0);
    EXPECT_EQ(d("0.0000000000000000000000000001").toDouble(), 1e-28);
}

// Small mantissas take a shortcut past the text: it must land on the very double the text
// reads as, on either side of the shortcut's bounds (2^53, 10^22) and for any scale.
TEST(DecimalValueConversion, ToDoubleIsTheNearestDoubleOfTheText) {
    // The reference takes the long way, printing the value and letting strtod read it.
    const auto throughText = [](const DecimalValue& v) {
        return std::strtod(v.toString().toLatin1().constData(), nullptr);
    };
    // Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one division of the
    // two is rounded only once and gives the nearest double. Past either bound an operand may
    // itself be rounded first, and the second rounding can miss by one step. 9007199254740993 is
    // 2^53 + 1, which no double holds.
    for (const char* text :
         {"9007199254740991", "9007199254740993", "0.9007199254740991", "900719925474099.3",
          "1.0000000000000000000001", "0.0000000000000000000003", "0.00000000000000000000003",
          "-30.0", "31.1", "-0.5", "0.3", "2.675"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(d(text).toDouble(), throughText(d(text)));
    }
    // The fixed start value makes the run repeat the same numbers, so a failure can be reproduced.
    // The multiplication wraps modulo 2^64, which unsigned arithmetic defines.
    uint64_t state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift of 0 to 47 bits varies the size of the mantissa, from 64 bits down to 17, so
        // that values fall on both sides of 2^53.
        const uint64_t mantissa = state >> (state % 48);
        // The remainder by 29 covers the valid scales 0 to 28, and the lowest bit of the state
        // gives the sign.
        const DecimalValue v =
            DecimalValue::fromParts(0, mantissa, uint8_t(state % 29), (state & 1) != 0);
        ASSERT_EQ(v.toDouble(), throughText(v)) << v.toString().toStdString();
    }
    // -0.0 and 0.0 compare equal as doubles, so only signbit can show that the sign survived.
    EXPECT_TRUE(std::signbit(d("-0.0").toDouble()));
    EXPECT_FALSE(std::signbit(d("0.0").toDouble()));
}

// A file may carry any 16 bytes: a scale above 28 is brought down to the nearest valid value.
TEST(DecimalValueConversion, FromPartsRepairsAnImpossibleScale) {
    // One place has to go: 15 with scale 29 becomes 1.5 with scale 28, and the tie goes to the
    // even 2.
    const DecimalValue a = DecimalValue::fromParts(0, 15, 29, false);
    EXPECT_EQ(a.scale(), 28);
    EXPECT_EQ(mantissaDigits(a), "2");
    // From scale 255 down to 28 the mantissa loses 227 places, far more than its 29 digits, so
    // zero is left.
    const DecimalValue b = DecimalValue::fromParts(0xFFFFFFFFu, ~0ull, 255, true);
    EXPECT_LE(b.scale(), 28);
    EXPECT_TRUE(b.isZero());
    // Scale 28 is still valid, so mantissa, scale and sign must come back untouched.
    const DecimalValue c = DecimalValue::fromParts(1, 2, 28, true);
    EXPECT_EQ(c.high(), 1u);
    EXPECT_EQ(c.low(), 2u);
    EXPECT_EQ(c.scale(), 28);
    EXPECT_TRUE(c.isNegative());
}

} // namespace
