#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// Writes the object archive that a ZKF file is made of: little-endian integers, texts with a
// length prefix in UTF-16 form and tagged objects whose classes and objects are numbered in the
// order they first appear. The bytes collect in a growing buffer (take them with takeBytes()),
// or pass through a buffer of fixed size to a device, so that a big log never needs its whole
// file in memory at once.
class ArchiveWriter {
public:
    static constexpr uint16_t kNewClassTag = 0xFFFF;
    static constexpr uint16_t kClassTag = 0x8000;
    static constexpr uint16_t kBigObjectTag = 0x7FFF;
    static constexpr uint32_t kBigClassTag = 0x80000000u;
    static constexpr uint16_t kNullTag = 0x0000;
    static constexpr size_t kDeviceBufferSize = size_t(256) * 1024;

    explicit ArchiveWriter(size_t expectedSize = 4096);
    explicit ArchiveWriter(QIODevice* device);

    // Writes all size bytes to the device, going on after a write that took only some, so that
    // a failure leaves the device's error (and its reason) set; false when a write failed.
    static bool writeAll(QIODevice& device, const char* data, qint64 size);

    void writeByte(uint8_t value);
    void writeWord(uint16_t value);
    void writeLong(int32_t value);
    void writeBool(bool value) { writeByte(value ? 1 : 0); }

    void writeText(QStringView text);
    // A text held as 8-bit characters, each widened to the UTF-16 unit of the same value.
    void writeLatin1Text(std::string_view text);
    // The same for several texts in a row.
    void writeLatin1Texts(const std::string_view* texts, int count);
    // A text of UTF-16 units in the host's order, at any alignment.
    void writeUtf16Text(const void* units, uint32_t length);
    // The prefix alone: the UTF-16 marker and the length in units.
    void writeTextPrefix(uint32_t length);

    // The tag in front of an object of the class: the class itself on its first object, later
    // only its index. Every call numbers a new object.
    void writeObjectTag(std::string_view className, uint16_t schema);
    void writeNullObject() { writeWord(kNullTag); }

    // Bytes written so far, including those already passed to the device.
    size_t size() const { return flushed_ + size_; }
    // The bytes written so far (in memory only).
    QByteArray bytes() const;
    // The bytes written so far, leaving the writer empty (in memory only).
    QByteArray takeBytes();
    // Passes what is left in the buffer to the device; false when any write to it fell short.
    bool finish();

private:
    // Room for n more bytes; returns where they go. The caller fills all n.
    char* extend(size_t n) {
        if (size_t(buffer_.size()) - size_ < n)
            makeRoom(n);
        char* at = data_ + size_;
        size_ += n;
        return at;
    }
    void makeRoom(size_t n);
    void flush();
    void resizeBuffer(size_t size);
    static char* putShortPrefix(char* at, uint32_t length);
    static char* widen(char* at, std::string_view text);

    QIODevice* device_ = nullptr;
    bool deviceFailed_ = false;
    size_t flushed_ = 0;
    QByteArray buffer_; // sized to the room; size_ bytes of it are written
    char* data_ = nullptr;
    size_t size_ = 0;
    std::vector<std::string> classes_; // class names written, with their indices
    std::vector<uint32_t> classIndices_;
    uint32_t nextIndex_ = 1; // 0 stands for the null object
};
