#include "logdata/record/LogChannel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Samples whose mantissa at the channel's common scale stays below this bound (and whose scale
// is at most kSmallMaxScale) are summed as integers: with fewer than 2^31 samples the sums of
// the values and of their squares, times the count, fit 128 bits.
constexpr uint64_t kSmallMantissaBound = uint64_t(1) << 32;
constexpr int kSmallMaxScale = 9;

uint64_t powerOfTen(int n) {
    uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

DecimalValue fromInt128(__int128 n, int scale) {
    const bool negative = n < 0;
    const unsigned __int128 magnitude = negative ? -(unsigned __int128)n : (unsigned __int128)n;
    return DecimalValue::fromParts(uint32_t(magnitude >> 64), uint64_t(magnitude), uint8_t(scale),
                                   negative);
}

} // namespace

DecimalValue LogChannel::unpacked(uint32_t packed) const {
    if (packed & kWideValue)
        return wideValues_[int(packed & ~kWideValue)];
    return DecimalValue::fromParts(0, packed & (kMantissaBound - 1),
                                   uint8_t((packed >> kScaleShift) & kScaleMask),
                                   (packed & kNegative) != 0);
}

// Keeps a value other than a plain 0 in values_ (and a wide one beside); *stored says whether.
bool LogChannel::storeValue(const DecimalValue& value, bool* stored) {
    *stored = false;
    if (value.high() == 0 && value.low() < kMantissaBound && value.scale() <= kScaleMask) {
        const uint32_t packed = uint32_t(value.low()) | uint32_t(value.scale()) << kScaleShift |
                                (value.isNegative() ? kNegative : 0);
        if (packed == 0)
            return true;
        *stored = values_.append(packed);
        return *stored;
    }
    const int wide = wideValues_.count();
    if (wide == kMaxWideValues || !wideValues_.append(value))
        return false;
    if (!values_.append(kWideValue | uint32_t(wide))) {
        wideValues_.dropLast();
        return false;
    }
    *stored = true;
    return true;
}

// Before the sample at index is added: the places of the values kept so far, at the start of a
// chunk and of a group.
bool LogChannel::markPlaces(int index) {
    const int within = index % kChunk;
    if (within == 0) {
        StoredBefore* before = storedBefore_.appendSlot();
        if (!before)
            return false;
        *before = StoredBefore();
        before->chunk = values_.count();
    }
    if (within % kGroupSize == 0) {
        StoredBefore& before = storedBefore_[index / kChunk];
        before.group[within / kGroupSize] = uint16_t(values_.count() - before.chunk);
    }
    return true;
}

int LogChannel::valueIndex(int i) const {
    const int chunk = i / kChunk;
    const int within = i % kChunk;
    const int group = within / kGroupSize;
    const StoredBefore& before = storedBefore_[chunk];
    if (before.plainZeros == 0)
        return before.chunk + within; // every value of the chunk kept, the usual log
    const int index = before.chunk + before.group[group];
    // The flags before it in its group of eight, in one word: the first flag its lowest byte.
    const uint8_t* flags = flags_.chunk(chunk) + ptrdiff_t(group) * kGroupSize;
    const int left = within - group * kGroupSize;
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t eight = 0;
        std::memcpy(&eight, flags, sizeof eight);
        const uint64_t earlier = left == 0 ? 0 : eight & (~uint64_t(0) >> (64 - 8 * left));
        // Each byte 0 or kStored: their sum, in the top byte of the product, is kStored times
        // the count.
        const uint64_t marks = earlier & (0x0101010101010101u * kStored);
        return index + int((marks * 0x0101010101010101u) >> 56) / kStored;
    } else {
        int counted = index;
        for (int at = 0; at < left; ++at)
            counted += (flags[at] & kStored) != 0 ? 1 : 0;
        return counted;
    }
}

DecimalValue LogChannel::valueAt(int i) const {
    return (flags_[i] & kStored) != 0 ? unpacked(values_[valueIndex(i)]) : DecimalValue();
}

bool LogChannel::addSample(const DecimalValue& value, bool valid) {
    const int index = count();
    uint8_t* flags = flags_.appendSlot();
    if (!flags)
        return false;
    bool stored = false;
    if (!markPlaces(index) || !storeValue(value, &stored)) {
        if (index % kChunk == 0 && storedBefore_.count() > index / kChunk)
            storedBefore_.dropLast();
        flags_.dropLast();
        return false;
    }
    *flags = uint8_t((valid ? kValid | kKeyPoint : 0) | (stored ? kStored : 0));
    if (!stored)
        ++storedBefore_[index / kChunk].plainZeros;
    if (!valid)
        return true;
    allNarrow_ = allNarrow_ && value.high() == 0 && value.low() < kSmallMantissaBound &&
                 value.scale() <= kSmallMaxScale;
    largestScale_ = std::max(largestScale_, int(value.scale()));
    // In a run of equal values only the first and the newest stay key points: the latest one
    // stops being one when it repeats its predecessor and the new value repeats it.
    if (latestValidFlags_) {
        const bool repeatsLatest = latestValidValue_ == value;
        if (repeatsLatest && latestRepeatsPrevious_ && lastValid_ != firstValid_)
            *latestValidFlags_ &= uint8_t(~kKeyPoint);
        latestRepeatsPrevious_ = repeatsLatest;
    } else {
        firstValid_ = index;
        latestRepeatsPrevious_ = false;
    }
    previousValid_ = lastValid_;
    lastValid_ = index;
    latestValidFlags_ = flags;
    latestValidValue_ = value;
    return true;
}

LogSample LogChannel::sample(int i) const {
    LogSample s;
    if (i >= 0 && i < count())
        readSample(i, s);
    return s;
}

// Field by field into the sample given: a copy of a sample just made, in one wide move, would
// wait for the narrower writes that made it.
void LogChannel::readSample(int i, LogSample& s) const {
    const uint8_t flags = flags_[i];
    s.value = (flags & kStored) != 0 ? unpacked(values_[valueIndex(i)]) : DecimalValue();
    s.valid = flags & kValid;
    s.keyPoint = (flags & kKeyPoint) != 0;
}

int LogChannel::nextWithFlag(int i, uint8_t flag, LogSample* found) const {
    const int end = effectiveEnd();
    for (int at = std::max(i, 0); at <= end && at < count(); ++at) {
        if (flags_[at] & flag) {
            if (found)
                readSample(at, *found);
            return at;
        }
    }
    if (found)
        *found = LogSample();
    return end + 1;
}

int LogChannel::nextValidFrom(int i, LogSample* found) const {
    return nextWithFlag(i, kValid, found);
}

int LogChannel::nextKeyPointFrom(int i, LogSample* found) const {
    return nextWithFlag(i, kKeyPoint, found);
}

void LogChannel::setRangeStart(int i) {
    i = std::max(0, std::min(i, count() - 1));
    rangeStart_ = i;
    if (rangeEnd_ != -1 && rangeEnd_ < i)
        rangeEnd_ = i;
}

void LogChannel::setRangeEnd(int i) {
    i = std::max(0, std::min(i, count() - 1));
    rangeEnd_ = i;
    if (rangeStart_ > i)
        rangeStart_ = i;
}

LogChannel::Parts LogChannel::partsOf(uint32_t packed) const {
    if (packed & kWideValue) {
        const DecimalValue& value = wideValues_[int(packed & ~kWideValue)];
        return {value.low(), value.scale(), value.isNegative()};
    }
    return {packed & (kMantissaBound - 1), int((packed >> kScaleShift) & kScaleMask),
            (packed & kNegative) != 0};
}

// Calls f(packed value, flags, index) for the samples first to last, chunk by chunk; the packed
// value of a plain 0 that is not kept is 0.
template <typename F> void LogChannel::forRangePacked(int first, int last, F f) const {
    if (first > last)
        return;
    int stored = valueIndex(first);
    for (int i = first; i <= last;) {
        const int c = i / kChunk;
        const uint8_t* flags = flags_.chunk(c);
        const int chunkLast = std::min(last, (c + 1) * kChunk - 1);
        for (; i <= chunkLast; ++i) {
            const uint8_t flag = flags[i - c * kChunk];
            f((flag & kStored) != 0 ? values_[stored++] : 0u, flag, i);
        }
    }
}

// Calls f(value, flags, index) for the samples first to last, chunk by chunk.
template <typename F> void LogChannel::forRange(int first, int last, F f) const {
    forRangePacked(first, last,
                   [&](uint32_t packed, uint8_t flags, int i) { f(unpacked(packed), flags, i); });
}

void LogChannel::computeStatistics() {
    const int end = std::min(effectiveEnd(), count() - 1);
    const int first = nextValidFrom(rangeStart_);
    if (first > end) {
        maximum_ = minimum_ = mean_ = DecimalValue();
        variance_ = DecimalValue();
        deviation_ = 0;
        validCount_ = 0;
        // Only samples that exist count as invalid, also when the range reaches past them.
        invalidCount_ = std::max(0, std::min(first, end + 1) - rangeStart_);
        return;
    }
    invalidCount_ = first - rangeStart_;
    if (!computeSmallStatistics(first, end))
        computeExactStatistics(first, end);
}

// The usual case: values of a few digits. One pass sums the values and their squares as
// integers at the channel's largest scale, and the variance is the exact
// (n * sum of squares - sum^2) / n^2, rounded once.
bool LogChannel::computeSmallStatistics(int first, int end) {
    const int scale = largestScale_;
    if (!allNarrow_ || 2 * scale > DecimalValue::kMaxScale)
        return false;
    uint64_t powers[kSmallMaxScale + 1];
    for (int p = 0; p <= kSmallMaxScale; ++p)
        powers[p] = powerOfTen(p);

    bool narrow = true;
    __int128 sum = 0, sumOfSquares = 0;
    int64_t maxInt = 0, minInt = 0;
    int maxIndex = first, minIndex = first, valid = 0, invalid = 0;
    forRangePacked(first, end, [&](uint32_t packed, uint8_t flags, int i) {
        if (!(flags & kValid)) {
            ++invalid;
            return;
        }
        // Every valid value is narrow here: its mantissa is the low word.
        const Parts value = partsOf(packed);
        // Below 2^32 times at most 10^9: no wrap-around.
        const uint64_t magnitude = value.low * powers[scale - value.scale];
        if (magnitude >= kSmallMantissaBound) {
            narrow = false; // its square could overflow the sums: leave it out
            return;
        }
        const int64_t x = value.negative ? -int64_t(magnitude) : int64_t(magnitude);
        if (valid == 0) {
            maxInt = minInt = x;
        } else if (x > maxInt) {
            maxInt = x;
            maxIndex = i;
        } else if (x < minInt) {
            minInt = x;
            minIndex = i;
        }
        sum += x;
        sumOfSquares += __int128(x) * x;
        ++valid;
    });
    // Values that only grow wide at the common scale go through decimal arithmetic.
    if (!narrow)
        return false;
    const __int128 n = valid;
    const __int128 numerator = n * sumOfSquares - sum * sum;
    if (numerator >> 95 != 0)
        return false;
    maximum_ = valueAt(maxIndex);
    minimum_ = valueAt(minIndex);
    validCount_ = valid;
    invalidCount_ += invalid;
    const DecimalValue count = DecimalValue::fromInt64(valid);
    mean_ = fromInt128(sum, scale) / count;
    variance_ = fromInt128(numerator, 2 * scale) / (count * count);
    deviation_ = std::sqrt(variance_->toDouble());
    return true;
}

// Wide values, two passes in decimal arithmetic: the mean, then the squared deviations from it.
void LogChannel::computeExactStatistics(int first, int end) {
    maximum_ = minimum_ = valueAt(first);
    std::optional<DecimalValue> sum = maximum_;
    validCount_ = 1;
    forRange(first + 1, end, [&](const DecimalValue& value, uint8_t flags, int) {
        if (!(flags & kValid)) {
            ++invalidCount_;
            return;
        }
        if (sum)
            sum = DecimalValue::checkedSum(*sum, value);
        if (maximum_ < value)
            maximum_ = value;
        else if (minimum_ > value)
            minimum_ = value;
        ++validCount_;
    });
    const DecimalValue count(validCount_);
    // A sum of 29 digits is rounded to fewer, and the parts are rounded each: either may carry
    // the mean of equal samples a digit past them.
    mean_ = std::clamp(sum ? *sum / count : meanOfParts(first, end, count), minimum_, maximum_);
    variance_ = exactVariance(first, end, count);
    deviation_ = variance_ ? std::sqrt(variance_->toDouble()) : scaledDeviation(first, end, count);
}

// A sum beyond the decimal type: the parts, each divided by the count, add up to no more than
// the largest sample.
DecimalValue LogChannel::meanOfParts(int first, int end, const DecimalValue& count) const {
    DecimalValue mean;
    forRange(first, end, [&](const DecimalValue& value, uint8_t flags, int) {
        if (flags & kValid)
            mean += value / count;
    });
    return mean;
}

// None when a deviation, its square or their sum does not fit the decimal type.
std::optional<DecimalValue> LogChannel::exactVariance(int first, int end,
                                                      const DecimalValue& count) const {
    std::optional<DecimalValue> squares = DecimalValue();
    forRange(first, end, [&](const DecimalValue& value, uint8_t flags, int) {
        if (!(flags & kValid) || !squares)
            return;
        const std::optional<DecimalValue> deviation = DecimalValue::checkedDifference(value, mean_);
        const std::optional<DecimalValue> square =
            deviation ? DecimalValue::checkedProduct(*deviation, *deviation) : std::nullopt;
        squares = square ? DecimalValue::checkedSum(*squares, *square) : std::nullopt;
    });
    if (!squares)
        return std::nullopt;
    return *squares / count;
}

// Samples so large and far apart that their squared deviations leave the decimal type: the
// samples and the mean are divided by a power of ten that brings them below 10^14, so every
// scaled square stays below 4 * 10^28, and each square is divided by the count before it is
// added, so the sum stays below the largest of them. The variance is kept when, scaled back,
// it fits.
double LogChannel::scaledDeviation(int first, int end, const DecimalValue& count) {
    const DecimalValue largest = std::max(maximum_, -minimum_);
    const DecimalValue bound = DecimalValue::fromInt64(100'000'000'000'000);
    DecimalValue scaledLargest = largest;
    int64_t divisor = 1;
    int exponent = 0;
    for (; scaledLargest >= bound; ++exponent) {
        scaledLargest = scaledLargest / DecimalValue(10);
        divisor *= 10;
    }
    const DecimalValue power = DecimalValue::fromInt64(divisor);
    const DecimalValue scaledMean = mean_ / power;
    DecimalValue scaledVariance;
    forRange(first, end, [&](const DecimalValue& value, uint8_t flags, int) {
        if (!(flags & kValid))
            return;
        const DecimalValue deviation = value / power - scaledMean;
        scaledVariance += deviation * deviation / count;
    });
    const std::optional<DecimalValue> once = DecimalValue::checkedProduct(scaledVariance, power);
    variance_ = once ? DecimalValue::checkedProduct(*once, power) : std::nullopt;
    return std::sqrt(scaledVariance.toDouble()) * std::pow(10.0, exponent);
}

void LogChannel::clear() {
    flags_.clear();
    values_.clear();
    wideValues_.clear();
    storedBefore_.clear();
    validCount_ = invalidCount_ = 0;
    lastValid_ = previousValid_ = firstValid_ = -1;
    latestValidFlags_ = nullptr;
    latestRepeatsPrevious_ = false;
    allNarrow_ = true;
    largestScale_ = 0;
}
