#include "ArchiveWriter.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the archive is little-endian and texts are copied unit for unit");

ArchiveWriter::ArchiveWriter(size_t expectedSize) {
    buffer_.resize(qsizetype(std::max<size_t>(expectedSize, 64)));
    data_ = buffer_.data();
}

void ArchiveWriter::grow(size_t n) {
    const size_t needed = size_ + n;
    const size_t doubled = size_t(buffer_.size()) * 2;
    buffer_.resize(qsizetype(std::max(needed, doubled)));
    data_ = buffer_.data();
}

void ArchiveWriter::writeByte(uint8_t value) {
    *extend(1) = char(value);
}

void ArchiveWriter::writeWord(uint16_t value) {
    char* at = extend(2);
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void ArchiveWriter::writeLong(int32_t value) {
    const uint32_t bits = uint32_t(value);
    char* at = extend(4);
    for (int i = 0; i < 4; ++i)
        at[i] = char((bits >> (8 * i)) & 0xFF);
}

void ArchiveWriter::writeTextPrefix(uint32_t length) {
    // FF FE FF marks UTF-16 characters; the length follows in its shortest form.
    if (length < 0xFF) {
        char* at = extend(4);
        at[0] = char(0xFF);
        at[1] = char(0xFE);
        at[2] = char(0xFF);
        at[3] = char(length);
        return;
    }
    writeByte(0xFF);
    writeWord(0xFFFE);
    writeByte(0xFF);
    if (length < 0xFFFE) {
        writeWord(uint16_t(length));
    } else {
        writeWord(0xFFFF);
        writeLong(int32_t(length));
    }
}

void ArchiveWriter::writeText(QStringView text) {
    writeUtf16Text(text.utf16(), uint32_t(text.size()));
}

void ArchiveWriter::writeUtf16Text(const void* units, uint32_t length) {
    writeTextPrefix(length);
    if (length > 0)
        std::memcpy(extend(size_t(length) * 2), units, size_t(length) * 2);
}

void ArchiveWriter::writeLatin1Text(std::string_view text) {
    const uint32_t length = uint32_t(text.size());
    writeTextPrefix(length);
    char* at = extend(size_t(length) * 2);
    const char* from = text.data();
    for (uint32_t i = 0; i < length; ++i) {
        at[2 * i] = from[i];
        at[2 * i + 1] = 0;
    }
}

void ArchiveWriter::writeObjectTag(std::string_view className, uint16_t schema) {
    for (size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i] != className)
            continue;
        const uint32_t classIndex = classIndices_[i];
        if (classIndex < kBigObjectTag) {
            writeWord(uint16_t(kClassTag | classIndex));
        } else {
            writeWord(kBigObjectTag);
            writeLong(int32_t(kBigClassTag | classIndex));
        }
        ++nextIndex_;
        return;
    }
    writeWord(kNewClassTag);
    writeWord(schema);
    writeWord(uint16_t(className.size()));
    std::memcpy(extend(className.size()), className.data(), className.size());
    classes_.emplace_back(className);
    classIndices_.push_back(nextIndex_++);
    ++nextIndex_;
}

QByteArray ArchiveWriter::bytes() const {
    return buffer_.left(qsizetype(size_));
}

QByteArray ArchiveWriter::takeBytes() {
    QByteArray taken = std::move(buffer_);
    taken.truncate(qsizetype(size_));
    buffer_ = QByteArray();
    buffer_.resize(64);
    data_ = buffer_.data();
    size_ = 0;
    classes_.clear();
    classIndices_.clear();
    nextIndex_ = 1;
    return taken;
}
