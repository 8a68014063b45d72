#include "chart/axes/AxisScaling.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace AxisScaling {
namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 kLargestMantissa = (UInt128(1) << 96) - 1;

// The axis keeps its division count in a byte; the bound also keeps every loop over divisions
// short whatever count the layout asks for.
constexpr int kMostDivisions = 255;

// toInt32 saturates at the int32 bounds: quotients are checked against this before rounding, so
// that a saturated value never passes for a real one.
constexpr int32_t kLargestQuotient = std::numeric_limits<int32_t>::max() - 1;

// The nice steps as mantissa and scale.
struct NiceEntry {
    uint32_t mantissa;
    int scale;
};
constexpr std::array<NiceEntry, 7> kNiceEntries{
    {{1, 0}, {125, 2}, {15, 1}, {2, 0}, {25, 1}, {4, 0}, {5, 0}}};
constexpr int kLastEntry = 6;

// A nice step as the entry k of the table times 10^exponent.
struct NicePosition {
    int entry;
    int exponent;
};

UInt128 mantissaOf(const DecimalValue& v) {
    return (UInt128(v.high()) << 64) | v.low();
}

int digitCount(UInt128 mantissa) {
    int digits = 0;
    for (; mantissa != 0; mantissa /= 10)
        ++digits;
    return digits;
}

// Table entry times a power of ten, built from the mantissa and a scale so that nothing is
// rounded; none when no decimal holds it (below 10^-28 or beyond 96 bits).
std::optional<DecimalValue> niceValue(NicePosition position) {
    const NiceEntry& entry = kNiceEntries[size_t(position.entry)];
    const int shift = position.exponent - entry.scale;
    if (shift < 0) {
        if (-shift > DecimalValue::kMaxScale)
            return std::nullopt;
        return DecimalValue::fromParts(0, entry.mantissa, uint8_t(-shift), false);
    }
    UInt128 mantissa = entry.mantissa;
    for (int i = 0; i < shift; ++i) {
        mantissa *= 10;
        if (mantissa > kLargestMantissa)
            return std::nullopt;
    }
    return DecimalValue::fromParts(uint32_t(mantissa >> 64), uint64_t(mantissa), 0, false);
}

NicePosition nextSmaller(NicePosition p) {
    if (p.entry > 0)
        return {p.entry - 1, p.exponent};
    return {kLastEntry, p.exponent - 1};
}

NicePosition nextLarger(NicePosition p) {
    if (p.entry < kLastEntry)
        return {p.entry + 1, p.exponent};
    return {0, p.exponent + 1};
}

// The value without trailing fraction zeros and a zero without scale or sign, so that a tick
// computed as 0 × 0.5 prints as "0", not "0.0".
DecimalValue canonical(const DecimalValue& v) {
    if (v.isZero())
        return DecimalValue();
    UInt128 mantissa = mantissaOf(v);
    int scale = v.scale();
    for (; scale > 0 && mantissa % 10 == 0; --scale)
        mantissa /= 10;
    return DecimalValue::fromParts(uint32_t(mantissa >> 64), uint64_t(mantissa), uint8_t(scale),
                                   v.isNegative());
}

Fit canonical(const Fit& fit) {
    return {canonical(fit.lower), canonical(fit.upper), canonical(fit.step), fit.divisions};
}

DecimalValue magnitude(const DecimalValue& v) {
    return v.isNegative() ? -v : v;
}

// The integer nearest to a / b (halves to even); none when it is beyond the int32 range.
std::optional<int32_t> roundedQuotient(const DecimalValue& a, const DecimalValue& b) {
    const DecimalValue quotient = a / b;
    if (magnitude(quotient) > DecimalValue(kLargestQuotient))
        return std::nullopt;
    return quotient.toInt32();
}

// Whole steps covering the span, at most `most`. The rounded quotient is the floor or the ceiling
// of the exact one whatever the rounding of halves; the exact product tells which.
std::optional<int> divisionsCovering(const DecimalValue& span, const DecimalValue& step, int most) {
    const std::optional<int32_t> rounded = roundedQuotient(span, step);
    if (!rounded)
        return std::nullopt;
    int divisions = *rounded;
    if (DecimalValue(divisions) * step < span)
        ++divisions;
    if (divisions > most)
        return std::nullopt;
    return divisions;
}

// The largest whole multiple of the step not above the value, found the same way.
std::optional<DecimalValue> stepFloor(const DecimalValue& value, const DecimalValue& step) {
    const std::optional<int32_t> rounded = roundedQuotient(value, step);
    if (!rounded)
        return std::nullopt;
    DecimalValue floor = DecimalValue(*rounded) * step;
    if (floor > value)
        floor -= step;
    return floor;
}

// Spends the divisions left over, alternately above (odd remainder) and below (even remainder),
// stopping where the next one would reach a limit.
void spendSpareDivisions(Fit& fit, int maximumDivisions, const DecimalValue& upperLimit,
                         const DecimalValue& lowerLimit) {
    int remaining = maximumDivisions - fit.divisions;
    for (; remaining > 0; --remaining) {
        if (remaining % 2 == 1) {
            const DecimalValue raised = fit.upper + fit.step;
            if (!(raised < upperLimit))
                break;
            fit.upper = raised;
        } else {
            const DecimalValue lowered = fit.lower - fit.step;
            if (!(lowered > lowerLimit))
                break;
            fit.lower = lowered;
        }
    }
    fit.divisions = maximumDivisions - remaining;
}

DecimalValue slack(const Fit& fit, const ChartAxisScale& axis) {
    return magnitude(fit.lower - axis.viewMinimum) + magnitude(fit.upper - axis.viewMaximum);
}

void store(ChartAxisScale& axis, const Fit& fit) {
    axis.origin = fit.lower;
    axis.step = fit.step;
    axis.decimals = fit.step.fractionDigits();
    axis.divisions = fit.divisions;
}

void scaleRows(ChartAxisScale& axis) {
    axis.origin = axis.viewMinimum.toInt32();
    axis.divisions = std::clamp(axis.maximumDivisions, 0, kMostDivisions);
    const DecimalValue divisor = std::max(axis.divisions, 1);
    const DecimalValue span = axis.viewMaximum - axis.viewMinimum;
    DecimalValue step = (span / divisor).toInt32();
    if (step * divisor < span)
        step += 1;
    axis.step = step;
}

// Several divisions over a positive span: the smallest nice step that fits, or the next larger
// one when it follows the view more closely.
void scaleDivisions(ChartAxisScale& axis, int maximumDivisions, const DecimalValue& span) {
    const auto fitWith = [&](const DecimalValue& step) {
        return fitScale(axis.viewMaximum, axis.viewMinimum, maximumDivisions, step, axis.upperLimit,
                        axis.lowerLimit);
    };
    const DecimalValue rough = std::max(span / maximumDivisions, axis.minimumStep);
    std::optional<DecimalValue> step = niceStep(rough, StepMode::AtLeast);
    std::optional<Fit> fit;
    // Each retry takes a larger step, and the steps a decimal can hold are few.
    while (step && !(fit = fitWith(*step)))
        step = niceStep(*step, StepMode::NextLarger);
    if (!fit) {
        axis.divisions = 0;
        return;
    }
    if (const std::optional<DecimalValue> larger = niceStep(*step, StepMode::NextLarger)) {
        const std::optional<Fit> second = fitWith(*larger);
        if (second && slack(*fit, axis) > slack(*second, axis))
            fit = second;
    }
    store(axis, *fit);
}

// The nice value at or above v, for either sign.
std::optional<DecimalValue> roundedUp(const DecimalValue& v) {
    if (v.isZero())
        return DecimalValue();
    if (!v.isNegative())
        return niceStep(v, StepMode::AtLeast);
    const std::optional<DecimalValue> lower = niceStep(-v, StepMode::AtMost);
    return lower ? std::optional(-*lower) : std::nullopt;
}

// The nice value at or below v, for either sign.
std::optional<DecimalValue> roundedDown(const DecimalValue& v) {
    if (v.isZero())
        return DecimalValue();
    if (!v.isNegative())
        return niceStep(v, StepMode::AtMost);
    const std::optional<DecimalValue> larger = niceStep(-v, StepMode::AtLeast);
    return larger ? std::optional(-*larger) : std::nullopt;
}

// One division from the view's ends rounded outward to nice values. Ends that round to the same
// value would give a zero step, which no axis can be drawn with: the axis gets no divisions.
void scaleOneDivision(ChartAxisScale& axis) {
    const std::optional<DecimalValue> top = roundedUp(axis.viewMaximum);
    const std::optional<DecimalValue> bottom = roundedDown(axis.viewMinimum);
    if (!top || !bottom || *top <= *bottom) {
        axis.divisions = 0;
        return;
    }
    axis.origin = *bottom;
    axis.step = canonical(*top - *bottom);
    axis.decimals = std::max(top->fractionDigits(), bottom->fractionDigits());
    axis.divisions = 1;
}

// Centres a view narrower than one step on whole steps, as wide as the axis's divisions; false
// when the axis has no steps to centre on.
bool centreOnSteps(ChartAxisScale& axis) {
    if (axis.step <= DecimalValue() || axis.divisions <= 0)
        return false;
    const DecimalValue middle = (axis.viewMaximum + axis.viewMinimum) / 2;
    const std::optional<int32_t> centre = roundedQuotient(middle, axis.step);
    if (!centre)
        return false;
    int64_t top = int64_t(*centre) + axis.divisions / 2;
    // Centred next to a limit the view would reach past it: moved back in whole steps while
    // the other limit leaves room.
    const auto stepsAt = [&](int64_t n) { return DecimalValue::fromInt64(n) * axis.step; };
    for (int i = 0; i <= axis.divisions && stepsAt(top) > axis.upperLimit &&
                    stepsAt(top - axis.divisions - 1) >= axis.lowerLimit;
         ++i)
        --top;
    for (int i = 0; i <= axis.divisions && stepsAt(top - axis.divisions) < axis.lowerLimit &&
                    stepsAt(top + 1) <= axis.upperLimit;
         ++i)
        ++top;
    axis.viewMaximum = canonical(stepsAt(top));
    axis.viewMinimum = canonical(stepsAt(top - axis.divisions));
    return true;
}

// Where a positive x lies in the table: x = m × 10^e with m in (0.5, 5], the first entry not
// below m, and whether m is that entry. Read off the digits rather than multiplying and dividing
// by ten, which could round a value of 29 digits: the digits as d.ddd (at most 28 fraction
// digits) lie in [1, 10), and above 5 they stand for m = 0.dddd, below the first entry.
struct Location {
    NicePosition position;
    bool exact;
};

Location locate(const DecimalValue& x) {
    const int digits = digitCount(mantissaOf(x));
    const DecimalValue leading =
        DecimalValue::fromParts(x.high(), x.low(), uint8_t(digits - 1), false);
    const int exponent = digits - 1 - x.scale();
    const std::array<DecimalValue, 7>& steps = niceSteps();
    if (leading > steps[kLastEntry])
        return {{0, exponent + 1}, false};
    size_t entry = 0;
    while (leading > steps[entry])
        ++entry;
    return {{int(entry), exponent}, leading == steps[entry]};
}

} // namespace

const std::array<DecimalValue, 7>& niceSteps() {
    static const std::array<DecimalValue, 7> kSteps = [] {
        std::array<DecimalValue, 7> values;
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = *niceValue({int(k), 0});
        return values;
    }();
    return kSteps;
}

std::optional<DecimalValue> niceStep(const DecimalValue& x, StepMode mode) {
    if (x <= DecimalValue())
        return std::nullopt;
    const auto [position, exact] = locate(x);
    switch (mode) {
    case StepMode::NextSmaller:
        return niceValue(nextSmaller(position));
    case StepMode::NextLarger:
        return niceValue(exact ? nextLarger(position) : position);
    case StepMode::AtLeast:
        return niceValue(position);
    case StepMode::AtMost:
        return niceValue(exact ? position : nextSmaller(position));
    }
    return std::nullopt;
}

std::optional<Fit> fitScale(const DecimalValue& maximum, const DecimalValue& minimum,
                            int maximumDivisions, const DecimalValue& step,
                            const DecimalValue& upperLimit, const DecimalValue& lowerLimit) {
    const DecimalValue span = maximum - minimum;
    if (span <= DecimalValue() || step <= DecimalValue() || maximumDivisions < 1 ||
        maximumDivisions > kMostDivisions)
        return std::nullopt;
    const std::optional<int> covering = divisionsCovering(span, step, maximumDivisions);
    const std::optional<DecimalValue> lower = stepFloor(minimum, step);
    if (!covering || !lower)
        return std::nullopt;
    Fit fit{*lower, *lower + DecimalValue(*covering) * step, step, *covering};
    while (fit.upper < maximum) {
        if (++fit.divisions > maximumDivisions)
            return std::nullopt;
        fit.upper += step;
    }
    if (fit.upper > upperLimit || fit.lower < lowerLimit) {
        // A single division from zero that overshoots the limits becomes the limits themselves.
        const DecimalValue negatedStep = -step;
        const bool oneStepFromZero = fit.upper == step || fit.upper == negatedStep ||
                                     fit.lower == step || fit.lower == negatedStep;
        if (!oneStepFromZero || upperLimit <= lowerLimit)
            return std::nullopt;
        return canonical(Fit{lowerLimit, upperLimit, upperLimit - lowerLimit, 1});
    }
    if (fit.divisions < maximumDivisions)
        spendSpareDivisions(fit, maximumDivisions, upperLimit, lowerLimit);
    return canonical(fit);
}

void autoScale(ChartAxisScale& axis) {
    if (axis.has(ChartAxisScale::IntegerAxis)) {
        scaleRows(axis);
        return;
    }
    if (!axis.has(ChartAxisScale::AutoScaled) || axis.maximumDivisions <= 0)
        return;
    const DecimalValue span = axis.viewMaximum - axis.viewMinimum;
    if (span < DecimalValue())
        return;
    const int maximumDivisions = std::min(axis.maximumDivisions, kMostDivisions);
    if (maximumDivisions > 1 && span > DecimalValue())
        scaleDivisions(axis, maximumDivisions, span);
    else
        scaleOneDivision(axis);
}

void normaliseView(ChartAxisScale& axis) {
    if (axis.viewMaximum > axis.upperLimit)
        axis.viewMaximum = axis.upperLimit;
    if (axis.viewMinimum < axis.lowerLimit)
        axis.viewMinimum = axis.lowerLimit;
    const DecimalValue span = axis.viewMaximum - axis.viewMinimum;
    if (span < axis.minimumStep && centreOnSteps(axis))
        return;
    if (span < axis.minimumSpan)
        axis.viewMaximum = axis.viewMinimum + axis.minimumSpan;
}

} // namespace AxisScaling
