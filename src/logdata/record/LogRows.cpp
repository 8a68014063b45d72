/*
 * Packs rows of seven texts into shared blocks of bytes and finds them again through one small
 * slot a row. The append functions pick the form: texts already lying joined are copied in one
 * piece, other comma-free 8-bit texts are joined, and the rest go behind a table of lengths. Bytes
 * are reserved and written first and the slot is appended last, so a row counts only once it is
 * complete. Reading goes the other way through textsOf, which undoes either form by the slot's
 * flags.
 */
#include "logdata/record/LogRows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

// Keeps a length within the uint32_t in which a row's table stores it.
constexpr size_t kMaxTextLength = 0x3FFFFFFF;
// The largest span a slot's uint16_t can hold; a longer row is kept with its lengths instead.
constexpr size_t kMaxJoinedSpan = 0xFFFF;

bool fitsLatin1(const std::u16string_view* texts) {
    for (int t = 0; t < LogRow::kTextCount; ++t)
        for (char16_t c : texts[t])
            if (c > 0xFF)
                return false;
    return true;
}

template <typename Text> bool holdsComma(const Text* texts) {
    for (int t = 0; t < LogRow::kTextCount; ++t)
        if (std::find(texts[t].begin(), texts[t].end(), typename Text::value_type(',')) !=
            texts[t].end())
            return true;
    return false;
}

template <typename Text> bool anyTooLong(const Text* texts) {
    for (int t = 0; t < LogRow::kTextCount; ++t)
        if (texts[t].size() > kMaxTextLength)
            return true;
    return false;
}

// The texts joined by one comma each, without the empty texts at the end.
template <typename Text> size_t joinedSpan(const Text* texts) {
    size_t at = 0;
    size_t end = 0;
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        // For "a", "", "b" and four empty texts, end becomes 1, then 3 + 1 = 4, the size of
        // "a,,b"; the empty texts after it move at but not end.
        if (!texts[t].empty())
            end = at + texts[t].size();
        at += texts[t].size() + 1;
    }
    return end;
}

// The lengths of the comma-separated texts of a joined row; false when it holds more than seven.
bool splitJoined(const char* at, size_t span, uint32_t* lengths) {
    // Texts the span does not reach keep length 0, which brings back the empty ones dropped at the
    // end.
    std::fill(lengths, lengths + LogRow::kTextCount, 0u);
    const char* const end = at + span;
    for (int t = 0; at < end; ++t) {
        if (t == LogRow::kTextCount)
            return false;
        const void* comma = std::memchr(at, ',', size_t(end - at));
        const char* textEnd = comma ? static_cast<const char*>(comma) : end;
        lengths[t] = uint32_t(textEnd - at);
        at = comma ? textEnd + 1 : end;
    }
    return true;
}

// The bytes from the first text to the end of the last one that is not empty when the texts
// follow one another as the comma-separated fields of one CSV row do, else 0.
size_t separatedSpan(const std::string_view* texts) {
    // The first text anchors the comparison even when it is empty; with a null pointer there is
    // nothing to measure from.
    const char* start = texts[0].data();
    if (!start)
        return 0;
    const char* expected = start;
    const char* end = start;
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        if (!texts[t].empty()) {
            if (texts[t].data() != expected)
                return 0;
            end = expected + texts[t].size();
        }
        expected += texts[t].size() + 1;
    }
    // A row of empty texts and a span too long for the slot also give 0, which sends the caller
    // down the general path.
    return end != start && size_t(end - start) <= kMaxJoinedSpan ? size_t(end - start) : 0;
}

// Whether the span of texts side by side splits back into them at its commas: every separator
// a comma, and no other comma.
bool splitsAtCommas(const std::string_view* texts, size_t span) {
    const char* const start = texts[0].data();
    uint32_t lengths[LogRow::kTextCount];
    if (!splitJoined(start, span, lengths))
        return false;
    // The split alone is not enough: a seventh text "g," leaves no eighth part, since the scan
    // ends after its comma, but it yields length 1 instead of 2.
    for (int t = 0; t < LogRow::kTextCount; ++t)
        if (lengths[t] != texts[t].size())
            return false;
    return true;
}

template <typename Text> void writeJoined(const Text* texts, char* at) {
    // Commas owed before the next text that is not empty. Writing them only then leaves none at
    // the end, so the bytes match joinedSpan: "", "", "x" gives ",,x", 3 bytes.
    size_t pending = 0;
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        if (texts[t].empty()) {
            ++pending;
            continue;
        }
        std::memset(at, ',', pending);
        at += pending;
        pending = 1;
        // The cast loses nothing, as UTF-16 texts come here only after fitsLatin1 accepted them.
        for (auto c : texts[t])
            *at++ = char(c);
    }
}

} // namespace

char* LogRows::reserveBytes(size_t bytes, size_t alignment, Slot* slot) {
    // Rounds up to the alignment: with 5 bytes used and an alignment of 4, (5 + 3) / 4 * 4 = 8.
    const size_t at = (usedInLastBlock_ + alignment - 1) / alignment * alignment;
    if (!blocks_.empty() && at + bytes <= kBlockSize) {
        // Block number and offset share one number, which bytesOf takes apart again: offset 100 in
        // the third block is 2 * 262144 + 100 = 524388.
        slot->position = uint32_t((blocks_.size() - 1) * kBlockSize + at);
        usedInLastBlock_ = at + bytes;
        return blocks_.back().get() + at;
    }
    return reserveInNewBlock(bytes, slot);
}

char* LogRows::reserveInNewBlock(size_t bytes, Slot* slot) {
    try {
        // A row larger than a block gets an allocation of its own. usedInLastBlock_ stays as it
        // is, so later rows go on filling the current block.
        if (bytes > kBlockSize) {
            bigRows_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
            slot->flags |= kBigRow;
            slot->position = uint32_t(bigRows_.size() - 1);
            return bigRows_.back().get();
        }
        // 16384 blocks of 256 KiB make 2^32 bytes, all that a 32-bit position can address.
        if (blocks_.size() == kMaxBlocks)
            return nullptr;
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    slot->position = uint32_t((blocks_.size() - 1) * kBlockSize);
    // What was left of the previous block stays unused, because a row's bytes must lie in one
    // piece.
    usedInLastBlock_ = bytes;
    return blocks_.back().get();
}

const char* LogRows::bytesOf(const Slot& slot) const {
    if (slot.flags & kBigRow)
        return bigRows_[slot.position].get();
    return blocks_[slot.position / kBlockSize].get() + slot.position % kBlockSize;
}

// A row kept with its seven lengths (4-byte aligned) before its texts, 8-bit or UTF-16 as given.
template <typename Text> bool LogRows::appendWithLengths(const Text* texts) {
    constexpr size_t kUnit = sizeof(typename Text::value_type);
    uint32_t lengths[LogRow::kTextCount];
    size_t bytes = kLengthsSize;
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        lengths[t] = uint32_t(texts[t].size());
        bytes += size_t(lengths[t]) * kUnit;
    }
    Slot slot;
    slot.flags = kUnit == 2 ? kWideRow : 0;
    // The alignment also serves wide texts: they start 28 bytes further on, at an even address,
    // and are later read in place as UTF-16 units.
    char* at = reserveBytes(bytes, alignof(uint32_t), &slot);
    if (!at)
        return false;
    std::memcpy(at, lengths, kLengthsSize);
    at += kLengthsSize;
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        // An empty view may carry a null pointer, which memcpy must not get even for 0 bytes.
        if (lengths[t] == 0)
            continue;
        std::memcpy(at, texts[t].data(), size_t(lengths[t]) * kUnit);
        at += size_t(lengths[t]) * kUnit;
    }
    return slots_.append(slot);
}

template <typename Fill> bool LogRows::appendJoinedRow(size_t span, const Fill& fill) {
    Slot slot;
    slot.flags = kJoinedRow;
    slot.span = uint16_t(span);
    // A row of seven empty texts takes no bytes; its span of 0 tells textsOf not to look at the
    // position.
    if (span > 0) {
        char* at = reserveBytes(span, 1, &slot);
        if (!at)
            return false;
        fill(at);
    }
    return slots_.append(slot);
}

template <typename Text> bool LogRows::appendJoinedTexts(const Text* texts, size_t joined) {
    return appendJoinedRow(joined, [texts](char* at) { writeJoined(texts, at); });
}

bool LogRows::appendJoined(const std::string_view* texts, size_t span) {
    return appendJoinedRow(span,
                           [texts, span](char* at) { std::memcpy(at, texts[0].data(), span); });
}

// Skips the comma check that appendLatin1 makes, relying on the caller's fields holding none. A
// comma inside a field would shift the texts after it when the row is split again.
bool LogRows::appendCsvFields(const std::string_view* texts) {
    if (const size_t span = separatedSpan(texts))
        return appendJoined(texts, span);
    return appendLatin1(texts);
}

bool LogRows::appendLatin1(const std::string_view* texts) {
    // Comes before any path that could cut a length down to 32 bits.
    if (anyTooLong(texts))
        return false;
    if (const size_t span = separatedSpan(texts); span && splitsAtCommas(texts, span))
        return appendJoined(texts, span);
    const size_t joined = joinedSpan(texts);
    if (joined <= kMaxJoinedSpan && !holdsComma(texts))
        return appendJoinedTexts(texts, joined);
    return appendWithLengths(texts);
}

bool LogRows::appendUtf16(const std::u16string_view* texts) {
    if (anyTooLong(texts))
        return false;
    // One character above 0xFF makes the whole row wide, since the flag covers all seven texts.
    if (!fitsLatin1(texts))
        return appendWithLengths(texts);
    const size_t joined = joinedSpan(texts);
    if (joined <= kMaxJoinedSpan && !holdsComma(texts))
        return appendJoinedTexts(texts, joined);
    // 8-bit characters with a comma among them: each text as its own 8-bit copy.
    std::string narrow[LogRow::kTextCount];
    std::string_view views[LogRow::kTextCount];
    try {
        for (int t = 0; t < LogRow::kTextCount; ++t) {
            narrow[t].assign(texts[t].begin(), texts[t].end());
            // The views borrow from narrow, which outlives the copying below.
            views[t] = narrow[t];
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return appendWithLengths(views);
}

bool LogRows::append(const LogRow& row) {
    std::u16string_view texts[LogRow::kTextCount];
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        const QString& text = row.text(t);
        texts[t] = std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       size_t(text.size()));
    }
    return appendUtf16(texts);
}

int LogRows::clampRow(int i) const {
    // Without rows this gives -1, so callers need to test only for a negative result.
    if (i >= count())
        i = count() - 1;
    return i < 0 ? -1 : i;
}

void LogRows::textsOf(const Slot& slot, TextRef* refs) const {
    const bool wide = (slot.flags & kWideRow) != 0;
    uint32_t lengths[LogRow::kTextCount] = {};
    const char* at = nullptr;
    uint32_t separator = 0;
    if (slot.flags & kJoinedRow) {
        if (slot.span > 0) {
            at = bytesOf(slot);
            splitJoined(at, slot.span, lengths);
        }
        // Joined texts have a comma between them to step over; texts behind a length table follow
        // each other directly.
        separator = 1;
    } else {
        at = bytesOf(slot);
        std::memcpy(lengths, at, kLengthsSize);
        at += kLengthsSize;
    }
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        refs[t] = {lengths[t] ? at : nullptr, lengths[t], wide};
        // at is null only for a joined row of empty texts, which has no bytes to step through.
        if (at)
            at += size_t(lengths[t]) * (wide ? 2 : 1) + separator;
    }
}

LogRows::TextRef LogRows::textRef(int i, int t) const {
    i = clampRow(i);
    if (i < 0 || t < 0 || t >= LogRow::kTextCount)
        return {};
    // The data pointer leads into a block. Blocks do not move when more are added, so it holds
    // until clear, after which new rows may overwrite the same bytes.
    TextRef refs[LogRow::kTextCount];
    textsOf(slots_[i], refs);
    return refs[t];
}

bool LogRows::latin1Row(int i, std::string_view* texts) const {
    const Slot& slot = slots_[i];
    if (slot.flags & kWideRow)
        return false;
    TextRef refs[LogRow::kTextCount];
    textsOf(slot, refs);
    for (int t = 0; t < LogRow::kTextCount; ++t)
        texts[t] = std::string_view(refs[t].data, refs[t].length);
    return true;
}

QString LogRows::text(int i, int t) const {
    const TextRef ref = textRef(i, t);
    if (!ref.wide)
        return QString::fromLatin1(ref.data, qsizetype(ref.length));
    QString text(qsizetype(ref.length), Qt::Uninitialized);
    if (ref.length > 0)
        std::memcpy(text.data(), ref.data, size_t(ref.length) * 2);
    return text;
}

LogRow LogRows::row(int i) const {
    LogRow data;
    i = clampRow(i);
    if (i < 0)
        return data;
    // One pass yields all seven texts; calling textRef for each would split the row seven times.
    TextRef refs[LogRow::kTextCount];
    textsOf(slots_[i], refs);
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        const TextRef& ref = refs[t];
        if (!ref.wide)
            data.setText(t, QString::fromLatin1(ref.data, qsizetype(ref.length)));
        else
            data.setText(t,
                         QString(reinterpret_cast<const QChar*>(ref.data), qsizetype(ref.length)));
    }
    return data;
}

void LogRows::clear() {
    slots_.clear();
    // The first block is kept for the next rows, which overwrite it from its start.
    if (blocks_.size() > 1)
        blocks_.resize(1);
    bigRows_.clear();
    usedInLastBlock_ = 0;
}
