/*
 * Decodes little-endian numbers, length-prefixed texts and class-tagged objects from a byte view
 * that must outlive the reader, since only its pointer is kept. Reads go through take(), which
 * moves position_ and refuses everything once failed_ is set, so several values can be read before
 * checking for failure. Object tags depend on classes_ and nextIndex_, so objects have to be read
 * in the order they were stored.
 */
#include "logdata/archive/ArchiveReader.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "UTF-16LE texts are copied unit for unit");

namespace {

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kWideMarker = 0xFFFE;
// Longer class names than this are no class of any archive.
constexpr uint16_t kMaxClassNameLength = 64;

} // namespace

ArchiveReader::ArchiveReader(QByteArrayView bytes)
    : data_(bytes.data()), size_(size_t(bytes.size())) {}

bool ArchiveReader::take(size_t n, const char** at) {
    // Comparing with what is left avoids position_ + n, which could wrap for a huge length.
    if (failed_ || n > size_ - position_) {
        fail();
        return false;
    }
    *at = data_ + position_;
    position_ += n;
    return true;
}

uint8_t ArchiveReader::readByte() {
    const char* at = nullptr;
    return take(1, &at) ? uint8_t(at[0]) : 0;
}

uint16_t ArchiveReader::readWord() {
    const char* at = nullptr;
    if (!take(2, &at))
        return 0;
    return uint16_t(uint8_t(at[0]) | (uint8_t(at[1]) << 8));
}

int32_t ArchiveReader::readLong() {
    const char* at = nullptr;
    if (!take(4, &at))
        return 0;
    // Bytes 2C 01 00 00 give 300; the bits are gathered unsigned so that the shifts cannot
    // overflow a signed value.
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | uint8_t(at[i]);
    return int32_t(bits);
}

bool ArchiveReader::readTextLength(uint32_t* length, bool* wide) {
    *wide = false;
    // A length of 300 is stored as FF 2C 01. A failed read gives 0 and so leaves through the short
    // form with false.
    uint8_t byteLength = readByte();
    if (byteLength < 0xFF) {
        *length = byteLength;
        return !failed_;
    }
    uint16_t wordLength = readWord();
    if (wordLength == kWideMarker) {
        // UTF-16 text: the length starts over in its one-byte form.
        *wide = true;
        byteLength = readByte();
        if (byteLength < 0xFF) {
            *length = byteLength;
            return !failed_;
        }
        wordLength = readWord();
    }
    if (wordLength < 0xFFFF) {
        *length = wordLength;
        return !failed_;
    }
    const uint32_t longLength = readUnsignedLong();
    if (longLength == 0xFFFFFFFFu) {
        // An eight-byte length: no text of a log comes near 4 GB.
        fail();
        return false;
    }
    *length = longLength;
    return !failed_;
}

ArchiveReader::TextSpan ArchiveReader::readTextSpanSlowly() {
    TextSpan text;
    uint32_t length = 0;
    bool wide = false;
    if (!readTextLength(&length, &wide))
        return text;
    // Widened before doubling, so that a large length does not wrap in 32 bits.
    const size_t bytes = wide ? size_t(length) * 2 : size_t(length);
    const char* at = nullptr;
    if (!take(bytes, &at))
        return text;
    return {at, length, wide ? 1u : 0u};
}

QString ArchiveReader::toQString(const TextSpan& text) {
    if (!text.wide)
        return QString::fromLatin1(text.bytes, qsizetype(text.length));
    QString wide(qsizetype(text.length), Qt::Uninitialized);
    if (text.length > 0)
        std::memcpy(wide.data(), text.bytes, size_t(text.length) * 2);
    return wide;
}

QString ArchiveReader::readText() {
    const TextSpan text = readTextSpan();
    return failed_ ? QString() : toQString(text);
}

ArchiveReader::Tag ArchiveReader::readObjectTag(std::string_view className, uint16_t schema) {
    const uint16_t tag = readWord();
    if (failed_)
        return Tag::Null;
    // A stored null returns the same Null as a failure, but without calling fail().
    if (tag == kNullTag)
        return Tag::Null;
    if (tag == kNewClassTag)
        return readNewClass(className, schema);
    // Both tag forms end up with the class flag in the top bit: the word 0x8003 becomes
    // 0x80000003, class index 3.
    uint32_t fullTag = 0;
    if (tag == kBigObjectTag)
        fullTag = readUnsignedLong();
    else
        fullTag = (uint32_t(tag & kClassTag) << 16) | (tag & ~kClassTag);
    if (failed_ || (fullTag & kBigClassTag) == 0) {
        // A reference to an object read before.
        fail();
        return Tag::Null;
    }
    return readKnownClass(fullTag & ~kBigClassTag, className);
}

ArchiveReader::Tag ArchiveReader::readNewClass(std::string_view className, uint16_t schema) {
    const uint16_t storedSchema = readWord();
    const uint16_t nameLength = readWord();
    const char* name = nullptr;
    // The name is compared only after take() has set it, and the longest name accepted has 63
    // bytes.
    if (failed_ || nameLength >= kMaxClassNameLength || !take(nameLength, &name) ||
        storedSchema != schema || std::string_view(name, nameLength) != className) {
        fail();
        return Tag::Null;
    }
    // Classes and objects share one numbering: if nextIndex_ is 5, the class gets 5 and its object
    // 6, so the next index is 7.
    classes_.push_back({nextIndex_++, std::string(className)});
    ++nextIndex_;
    return Tag::Object;
}

ArchiveReader::Tag ArchiveReader::readKnownClass(uint32_t classIndex, std::string_view className) {
    for (const KnownClass& known : classes_) {
        if (known.index != classIndex)
            continue;
        // No two classes share an index, so a different name here cannot be made good by a later
        // entry.
        if (known.name != className)
            break;
        ++nextIndex_;
        return Tag::Object;
    }
    // An index of an object rather than a class, one not given yet, or another class.
    fail();
    return Tag::Null;
}
