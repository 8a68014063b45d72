#pragma once

#include "logdata/record/ChunkedArray.h"
#include "logdata/values/DecimalValue.h"
#include "logdata/values/LogSample.h"

#include <cstdint>
#include <optional>

// The samples of one measurement channel of a log and their statistics over the channel's
// statistics range. Flags and values are kept in separate arrays: a byte of flags a sample, and
// only for a value other than a plain 0 (the empty text, and every sample that is no number) 4
// bytes in the values, since a value of up to seven digits (every value a logger writes) fits
// them; a wider one takes 16 bytes more in an array of its own. A file of rows without values
// so costs a byte a sample, and one of values 5 bytes, however short its rows.
class LogChannel {
public:
    // Appends a sample and keeps the key-point flags of the last run of equal values; returns
    // false when the array could not grow (the sample is dropped).
    bool addSample(const DecimalValue& value, bool valid);
    int count() const { return flags_.count(); }
    int room() const { return flags_.room(); }
    // The sample at i, or an empty sample (0, not valid) outside 0 .. count - 1.
    LogSample sample(int i) const;

    // The first index from i up to the effective end whose sample is valid (a key point), and
    // that sample; effectiveEnd() + 1 and an empty sample when there is none.
    int nextValidFrom(int i, LogSample* found = nullptr) const;
    int nextKeyPointFrom(int i, LogSample* found = nullptr) const;

    int lastValid() const { return lastValid_; }
    int firstValid() const { return firstValid_; }
    int previousValid() const { return previousValid_; }

    void setRangeStart(int i);
    void setRangeEnd(int i);
    // From the first sample to the last, however many come.
    void setWholeRange() {
        rangeStart_ = 0;
        rangeEnd_ = -1;
    }
    int rangeStart() const { return rangeStart_; }
    int rangeEnd() const { return rangeEnd_; }
    int effectiveEnd() const { return rangeEnd_ == -1 ? count() - 1 : rangeEnd_; }

    // Maximum, minimum, mean, population variance and standard deviation of the valid samples
    // in the range, with the counts of valid and invalid samples there. Nothing overflows: the
    // mean always lies among the samples, and the deviation is found for samples of any size.
    void computeStatistics();
    const DecimalValue& maximum() const { return maximum_; }
    const DecimalValue& minimum() const { return minimum_; }
    const DecimalValue& mean() const { return mean_; }
    // None when the variance lies beyond the decimal type (samples far beyond 10^14 apart).
    const std::optional<DecimalValue>& variance() const { return variance_; }
    double standardDeviation() const { return deviation_; }
    int validCount() const { return validCount_; }
    int invalidCount() const { return invalidCount_; }

    // Destroys the samples and resets the counts and valid indexes; the range stays.
    void clear();

private:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kKeyPoint = 2;
    static constexpr uint8_t kStored = 4; // the value is kept in values_; else it is a plain 0
    static constexpr int kChunk = ChunkedArray<uint8_t>::kChunkSize;
    // Where a sample's value stands in values_: the values kept before each chunk of flags, and
    // those kept in the chunk before each group of 8 of its samples (a quarter byte a sample);
    // the rest is counted.
    static constexpr int kGroupSize = 8;
    static constexpr int kGroups = kChunk / kGroupSize;
    static_assert(kChunk % kGroupSize == 0, "a group's word lies within its chunk");
    struct StoredBefore {
        int chunk = 0;
        int plainZeros = 0; // the chunk's samples whose value is not kept: none, and counting ends
        uint16_t group[kGroups] = {};
    };

    int nextWithFlag(int i, uint8_t flag, LogSample* found) const;
    void readSample(int i, LogSample& s) const;
    template <typename F> void forRange(int first, int last, F f) const;
    bool computeSmallStatistics(int first, int end);
    void computeExactStatistics(int first, int end);
    DecimalValue meanOfParts(int first, int end, const DecimalValue& count) const;
    std::optional<DecimalValue> exactVariance(int first, int end, const DecimalValue& count) const;
    double scaledDeviation(int first, int end, const DecimalValue& count);

    // A value in 4 bytes: bit 31 clear, the sign in bit 30, the scale in bits 25 to 29 and the
    // mantissa below 2^25; or bit 31 set and the index of the value in wideValues_.
    static constexpr uint32_t kWideValue = 0x80000000u;
    static constexpr uint32_t kNegative = 0x40000000u;
    static constexpr int kScaleShift = 25;
    static constexpr uint32_t kScaleMask = 0x1Fu;
    static constexpr uint64_t kMantissaBound = uint64_t(1) << kScaleShift;
    static constexpr int kMaxWideValues = 0x7FFFFFFF;

    // The low word, scale and sign of a value, without the value made.
    struct Parts {
        uint64_t low = 0;
        int scale = 0;
        bool negative = false;
    };
    Parts partsOf(uint32_t packed) const;
    template <typename F> void forRangePacked(int first, int last, F f) const;
    int valueIndex(int i) const;
    DecimalValue valueAt(int i) const;
    DecimalValue unpacked(uint32_t packed) const;
    bool storeValue(const DecimalValue& value, bool* stored);
    bool markPlaces(int index);

    ChunkedArray<uint8_t> flags_;
    ChunkedArray<uint32_t> values_;
    ChunkedArray<DecimalValue> wideValues_;
    ChunkedArray<StoredBefore, 16> storedBefore_;
    int lastValid_ = -1;
    uint8_t* latestValidFlags_ = nullptr; // the flags of the sample at lastValid_
    DecimalValue latestValidValue_;
    bool latestRepeatsPrevious_ = false;
    int firstValid_ = -1;
    int previousValid_ = -1;
    // Whether every valid sample so far has a mantissa below 2^32 and a scale of at most 9, and
    // the largest scale among them: the statistics can then be summed as integers.
    bool allNarrow_ = true;
    int largestScale_ = 0;
    int rangeStart_ = 0;
    int rangeEnd_ = -1;
    DecimalValue maximum_, minimum_, mean_;
    std::optional<DecimalValue> variance_ = DecimalValue();
    double deviation_ = 0;
    int validCount_ = 0;
    int invalidCount_ = 0;
};
