/*
 * Turns integers, texts and object tags into archive bytes. The write methods claim their space
 * through extend(), which calls makeRoom() when the buffer is short: with a device the buffer is
 * emptied into it, without one the buffer grows. The single writes do not report a device failure;
 * it is remembered until finish(), which also sends the last, partly filled buffer. Classes and
 * objects share one counter, so the order of the writeObjectTag() calls decides the numbers in the
 * file.
 */
#include "logdata/archive/ArchiveWriter.h"

#include <QIODevice>
#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the archive is little-endian and texts are copied unit for unit");

ArchiveWriter::ArchiveWriter(size_t expectedSize) {
    resizeBuffer(std::max<size_t>(expectedSize, 64));
}

ArchiveWriter::ArchiveWriter(QIODevice* device) : device_(device) {
    resizeBuffer(kDeviceBufferSize);
}

void ArchiveWriter::resizeBuffer(size_t size) {
    buffer_.resize(qsizetype(size));
    // Resizing can move the storage, so data_ is fetched again; a pointer from an earlier extend()
    // must not be used after this.
    data_ = buffer_.data();
}

// After a failed write nothing more goes to the device, yet the buffer is still emptied and
// counted, so callers can write on and size() keeps counting.
void ArchiveWriter::flush() {
    if (device_ && !deviceFailed_ && size_ > 0)
        deviceFailed_ = !writeAll(*device_, data_, qint64(size_));
    flushed_ += size_;
    size_ = 0;
}

bool ArchiveWriter::writeAll(QIODevice& device, const char* data, qint64 size) {
    // A full disk first takes what fits and only the next write fails, with its reason.
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // A result of 0 counts as a failure too, or the loop might never end.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

void ArchiveWriter::makeRoom(size_t n) {
    if (device_) {
        flush();
        if (size_t(buffer_.size()) >= n)
            return;
    }
    // With a device this is reached only when n exceeds the whole buffer, and size_ is 0 by then.
    // In memory, 4090 bytes used of 4096 and n = 10 give max(4100, 8192) = 8192.
    resizeBuffer(std::max(size_ + n, size_t(buffer_.size()) * 2));
}

bool ArchiveWriter::finish() {
    flush();
    return !deviceFailed_;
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

// length must be below 0xFF, because that value in the last byte announces a longer form.
char* ArchiveWriter::putShortPrefix(char* at, uint32_t length) {
    at[0] = char(0xFF);
    at[1] = char(0xFE);
    at[2] = char(0xFF);
    at[3] = char(length);
    return at + 4;
}

char* ArchiveWriter::widen(char* at, std::string_view text) {
    const char* from = text.data();
    for (size_t i = 0; i < text.size(); ++i) {
        at[2 * i] = from[i];
        at[2 * i + 1] = 0;
    }
    return at + 2 * text.size();
}

void ArchiveWriter::writeTextPrefix(uint32_t length) {
    // FF FE FF marks UTF-16 characters; the length follows in its shortest form.
    if (length < 0xFF) {
        putShortPrefix(extend(4), length);
        return;
    }
    // A length of 300 (0x012C) gives FF FE FF FF 2C 01. 0xFFFE would fit in a word but already
    // takes the four-byte form.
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
    writeTextPrefix(uint32_t(text.size()));
    widen(extend(text.size() * 2), text);
}

void ArchiveWriter::writeLatin1Texts(const std::string_view* texts, int count) {
    // The texts of a log row are short: all prefixes in their one-byte form, one reservation.
    size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        if (texts[i].size() >= 0xFF) {
            // Nothing has been written yet at this point, so starting again from the first text
            // repeats none.
            for (int j = 0; j < count; ++j)
                writeLatin1Text(texts[j]);
            return;
        }
        bytes += 4 + 2 * texts[i].size();
    }
    char* at = extend(bytes);
    for (int i = 0; i < count; ++i)
        at = widen(putShortPrefix(at, uint32_t(texts[i].size())), texts[i]);
}

void ArchiveWriter::writeObjectTag(std::string_view className, uint16_t schema) {
    for (size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i] != className)
            continue;
        const uint32_t classIndex = classIndices_[i];
        // Index 0x7FFF is too big for the short form: 0x8000 | 0x7FFF is 0xFFFF, the tag of a new
        // class.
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
    // The class takes one number and its first object the next: from a counter of 1 they get 1 and
    // 2, and a second object writes 0x8001 and takes 3.
    classIndices_.push_back(nextIndex_++);
    ++nextIndex_;
}

QByteArray ArchiveWriter::bytes() const {
    return buffer_.left(qsizetype(size_));
}

QByteArray ArchiveWriter::takeBytes() {
    QByteArray taken = std::move(buffer_);
    taken.truncate(qsizetype(size_));
    resizeBuffer(64);
    size_ = 0;
    flushed_ = 0;
    classes_.clear();
    classIndices_.clear();
    // Numbering restarts together with the emptied class list, so the next archive declares its
    // classes afresh.
    nextIndex_ = 1;
    return taken;
}
