#include "LogChannel.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isValid(const LogSample& s) {
    return s.valid != 0;
}
bool isKeyPoint(const LogSample& s) {
    return s.keyPoint != 0;
}

const LogSample kEmptySample;

// Samples whose mantissa at the common scale of the range stays below this bound (and whose
// scale is at most kSmallMaxScale) are summed as integers: with fewer than 2^31 samples the
// sums of the values and of their squares, times the count, fit 128 bits.
constexpr uint64_t kSmallMantissaBound = uint64_t(1) << 32;
constexpr int kSmallMaxScale = 9;

int64_t powerOfTen(int n) {
    int64_t p = 1;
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

bool LogChannel::addSample(const DecimalValue& value, bool valid) {
    const int index = count();
    LogSample* sample = samples_.appendSlot();
    if (!sample)
        return false;
    sample->value = value;
    sample->valid = valid ? 1 : 0;
    if (!valid)
        return true;
    if (lastValid_ >= 0 && lastValid_ != firstValid_ && previousValid_ >= 0) {
        LogSample& latest = samples_[lastValid_];
        if (latest.value == value && latest.value == samples_[previousValid_].value)
            latest.keyPoint = 0;
    }
    sample->keyPoint = 1;
    if (lastValid_ < 0)
        firstValid_ = index;
    previousValid_ = lastValid_;
    lastValid_ = index;
    return true;
}

const LogSample& LogChannel::sample(int i) const {
    return i >= 0 && i < count() ? samples_[i] : kEmptySample;
}

template <bool (*Test)(const LogSample&)> int LogChannel::nextFrom(int i, LogSample* found) const {
    const int end = effectiveEnd();
    for (int at = std::max(i, 0); at <= end && at < count(); ++at) {
        if (Test(samples_[at])) {
            if (found)
                *found = samples_[at];
            return at;
        }
    }
    if (found)
        *found = LogSample();
    return end + 1;
}

int LogChannel::nextValidFrom(int i, LogSample* found) const {
    return nextFrom<isValid>(i, found);
}

int LogChannel::nextKeyPointFrom(int i, LogSample* found) const {
    return nextFrom<isKeyPoint>(i, found);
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

void LogChannel::computeStatistics() {
    const int end = std::min(effectiveEnd(), count() - 1);
    const int first = nextValidFrom(rangeStart_);
    if (first > end) {
        maximum_ = minimum_ = mean_ = variance_ = sum_ = DecimalValue();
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
// integers, and the variance is the exact (n * sum of squares - sum^2) / n^2, rounded once.
bool LogChannel::computeSmallStatistics(int first, int end) {
    int scale = 0;
    for (int i = first; i <= end; ++i) {
        const LogSample& s = samples_[i];
        if (!s.valid)
            continue;
        if (s.value.high() != 0 || s.value.low() >= kSmallMantissaBound ||
            s.value.scale() > kSmallMaxScale)
            return false;
        scale = std::max(scale, int(s.value.scale()));
    }
    int64_t powers[kSmallMaxScale + 1];
    for (int p = 0; p <= kSmallMaxScale; ++p)
        powers[p] = powerOfTen(p);

    __int128 sum = 0, sumOfSquares = 0;
    int64_t maxInt = 0, minInt = 0;
    int maxIndex = first, minIndex = first, valid = 0, invalid = 0;
    for (int i = first; i <= end; ++i) {
        const LogSample& s = samples_[i];
        if (!s.valid) {
            ++invalid;
            continue;
        }
        const uint64_t magnitude = s.value.low() * uint64_t(powers[scale - s.value.scale()]);
        if (magnitude >= kSmallMantissaBound)
            return false; // wide values at a fine common scale: decimal arithmetic
        const int64_t x = s.value.isNegative() ? -int64_t(magnitude) : int64_t(magnitude);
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
    }
    const __int128 n = valid;
    const __int128 numerator = n * sumOfSquares - sum * sum;
    if (numerator >> 95 != 0 || 2 * scale > DecimalValue::kMaxScale)
        return false;
    maximum_ = samples_[maxIndex].value;
    minimum_ = samples_[minIndex].value;
    sum_ = fromInt128(sum, scale);
    validCount_ = valid;
    invalidCount_ += invalid;
    const DecimalValue count = DecimalValue::fromInt64(valid);
    mean_ = sum_ / count;
    variance_ = fromInt128(numerator, 2 * scale) / (count * count);
    return true;
}

void LogChannel::computeExactStatistics(int first, int end) {
    maximum_ = minimum_ = sum_ = samples_[first].value;
    validCount_ = 1;
    for (int i = first + 1; i <= end; ++i) {
        const LogSample& s = samples_[i];
        if (!s.valid) {
            ++invalidCount_;
            continue;
        }
        sum_ += s.value;
        if (maximum_ < s.value)
            maximum_ = s.value;
        else if (minimum_ > s.value)
            minimum_ = s.value;
        ++validCount_;
    }
    const DecimalValue count(validCount_);
    mean_ = sum_ / count;
    DecimalValue accumulator;
    for (int i = first; i <= end; ++i) {
        const LogSample& s = samples_[i];
        if (!s.valid)
            continue;
        const DecimalValue deviation = s.value - mean_;
        accumulator += deviation * deviation;
    }
    variance_ = accumulator / count;
}

void LogChannel::clear() {
    samples_.clear();
    validCount_ = invalidCount_ = 0;
    lastValid_ = previousValid_ = firstValid_ = -1;
}
