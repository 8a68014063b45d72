#include "LogDataArray.h"

#include <cstring>
#include <new>

namespace {

bool fitsLatin1(const std::u16string_view* texts) {
    for (int t = 0; t < LogData::kTextCount; ++t)
        for (char16_t c : texts[t])
            if (c > 0xFF)
                return false;
    return true;
}

} // namespace

char* LogDataArray::reserveBytes(size_t bytes, uint32_t* block, uint32_t* offset) {
    try {
        if (blocks_.empty() || usedInLastBlock_ + bytes > blockSizes_.back()) {
            const size_t size = std::max(bytes, kBlockSize);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            blockSizes_.push_back(size);
            usedInLastBlock_ = 0;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    *block = uint32_t(blocks_.size() - 1);
    *offset = uint32_t(usedInLastBlock_);
    char* at = blocks_.back().get() + usedInLastBlock_;
    usedInLastBlock_ += bytes;
    return at;
}

// The bytes from the first text to the end of the last one when the texts follow one another
// separated by one character each (the fields of a CSV row), else 0.
size_t separatedSpan(const std::string_view* texts) {
    const char* start = texts[0].data();
    const char* expected = start;
    const char* end = start;
    for (int t = 0; t < LogData::kTextCount; ++t) {
        if (!texts[t].empty()) {
            if (texts[t].data() != expected)
                return 0;
            end = expected + texts[t].size();
        }
        expected += texts[t].size() + 1;
    }
    return start ? size_t(end - start) : 0;
}

bool LogDataArray::appendSeparated(const std::string_view* texts, size_t span) {
    Slot slot;
    char* at = reserveBytes(span, &slot.block, &slot.offset);
    if (!at)
        return false;
    std::memcpy(at, texts[0].data(), span);
    for (int t = 0; t < LogData::kTextCount; ++t)
        slot.lengths[t] = uint32_t(texts[t].size());
    slot.lengths[0] |= kSeparatedRow;
    return slots_.append(slot);
}

bool LogDataArray::appendLatin1(const std::string_view* texts) {
    for (int t = 0; t < LogData::kTextCount; ++t)
        if (texts[t].size() > kLengthMask)
            return false;
    if (const size_t span = separatedSpan(texts))
        return appendSeparated(texts, span);
    size_t bytes = 0;
    for (int t = 0; t < LogData::kTextCount; ++t)
        bytes += texts[t].size();
    Slot slot;
    char* at = reserveBytes(bytes, &slot.block, &slot.offset);
    if (!at)
        return false;
    for (int t = 0; t < LogData::kTextCount; ++t) {
        if (!texts[t].empty())
            std::memcpy(at, texts[t].data(), texts[t].size());
        at += texts[t].size();
        slot.lengths[t] = uint32_t(texts[t].size());
    }
    return slots_.append(slot);
}

bool LogDataArray::appendUtf16(const std::u16string_view* texts) {
    for (int t = 0; t < LogData::kTextCount; ++t)
        if (texts[t].size() > kLengthMask)
            return false;
    const bool narrow = fitsLatin1(texts);
    size_t units = 0;
    for (int t = 0; t < LogData::kTextCount; ++t)
        units += texts[t].size();
    Slot slot;
    char* at = reserveBytes(narrow ? units : units * 2, &slot.block, &slot.offset);
    if (!at)
        return false;
    for (int t = 0; t < LogData::kTextCount; ++t) {
        const std::u16string_view text = texts[t];
        if (narrow) {
            for (char16_t c : text)
                *at++ = char(c);
        } else if (!text.empty()) {
            std::memcpy(at, text.data(), text.size() * 2);
            at += text.size() * 2;
        }
        slot.lengths[t] = uint32_t(text.size());
    }
    if (!narrow)
        slot.lengths[0] |= kWideRow;
    return slots_.append(slot);
}

bool LogDataArray::append(const LogData& row) {
    std::u16string_view texts[LogData::kTextCount];
    for (int t = 0; t < LogData::kTextCount; ++t) {
        const QString& text = row.text(t);
        texts[t] = std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       size_t(text.size()));
    }
    return appendUtf16(texts);
}

int LogDataArray::clampRow(int i) const {
    if (i >= count())
        i = count() - 1;
    return i < 0 ? -1 : i;
}

LogDataArray::TextRef LogDataArray::textRef(int i, int t) const {
    i = clampRow(i);
    if (i < 0 || t < 0 || t >= LogData::kTextCount)
        return {};
    const Slot& slot = slots_[i];
    const bool wide = (slot.lengths[0] & kWideRow) != 0;
    if ((slot.lengths[t] & kLengthMask) == 0)
        return {nullptr, 0, wide};
    const uint32_t separator = (slot.lengths[0] & kSeparatedRow) != 0 ? 1 : 0;
    const char* at = blocks_[slot.block].get() + slot.offset;
    for (int before = 0; before < t; ++before)
        at += size_t((slot.lengths[before] & kLengthMask) + separator) * (wide ? 2 : 1);
    return {at, slot.lengths[t] & kLengthMask, wide};
}

bool LogDataArray::latin1Row(int i, std::string_view* texts) const {
    const Slot& slot = slots_[i];
    if ((slot.lengths[0] & kWideRow) != 0)
        return false;
    const uint32_t separator = (slot.lengths[0] & kSeparatedRow) != 0 ? 1 : 0;
    const char* at = blocks_[slot.block].get() + slot.offset;
    for (int t = 0; t < LogData::kTextCount; ++t) {
        const uint32_t length = slot.lengths[t] & kLengthMask;
        texts[t] = std::string_view(length ? at : nullptr, length);
        at += length + separator;
    }
    return true;
}

QString LogDataArray::text(int i, int t) const {
    const TextRef ref = textRef(i, t);
    if (!ref.wide)
        return QString::fromLatin1(ref.data, qsizetype(ref.length));
    QString text(qsizetype(ref.length), Qt::Uninitialized);
    if (ref.length > 0)
        std::memcpy(text.data(), ref.data, size_t(ref.length) * 2);
    return text;
}

LogData LogDataArray::row(int i) const {
    LogData data;
    if (clampRow(i) < 0)
        return data;
    for (int t = 0; t < LogData::kTextCount; ++t)
        data.setText(t, text(i, t));
    return data;
}

void LogDataArray::clear() {
    slots_.clear();
    if (blocks_.size() > 1) {
        blocks_.resize(1);
        blockSizes_.resize(1);
    }
    usedInLastBlock_ = 0;
}
