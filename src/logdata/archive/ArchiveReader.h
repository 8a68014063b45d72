#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the object archive of a ZKF file from a span of bytes. The bytes come from a file and
// are not trusted: every read checks what is left, and the first fault (end of data inside a
// field, an unexpected class tag, a schema other than expected, a malformed or oversized length
// prefix) sets the failure flag, after which every read gives zero or empty values. Nothing is
// allocated from a length before that length has been checked against the bytes left.
class ArchiveReader {
public:
    // The reader keeps a view of the bytes: they must outlive it.
    explicit ArchiveReader(QByteArrayView bytes);
    explicit ArchiveReader(QByteArray&&) = delete;

    bool failed() const { return failed_; }
    // Marks the data as invalid; nothing more is read from it.
    void fail() {
        failed_ = true;
        position_ = size_;
    }
    // Bytes not yet read (0 once failed).
    size_t remaining() const { return size_ - position_; }

    uint8_t readByte();
    uint16_t readWord();
    int32_t readLong();
    uint32_t readUnsignedLong() { return uint32_t(readLong()); }
    bool readBool() { return readByte() != 0; }

    // A text as it lies in the archive: length characters of 8-bit text or UTF-16LE units
    // (wide) at bytes, which may sit at any alignment.
    struct TextSpan {
        const char* bytes = nullptr;
        uint32_t length = 0;
        uint32_t wide = 0; // not 0: UTF-16LE units (a full word, so a span copies as two words)
    };
    TextSpan readTextSpan() {
        // Nearly every text of a log is short and in the UTF-16 form: FF FE FF and one length
        // byte. Once failed, nothing remains, so this never reads past a fault.
        const auto* at = reinterpret_cast<const unsigned char*>(data_ + position_);
        if (remaining() >= 4 && at[0] == 0xFF && at[1] == 0xFE && at[2] == 0xFF && at[3] < 0xFF &&
            size_t(at[3]) * 2 <= remaining() - 4) {
            const TextSpan text{data_ + position_ + 4, at[3], 1};
            position_ += 4 + size_t(at[3]) * 2;
            return text;
        }
        return readTextSpanSlowly();
    }
    // 8-bit texts are taken as Latin-1, each byte the character of the same value, as the
    // logger's CSV bytes are: that is the code page of the files that hold such texts.
    QString readText();
    static QString toQString(const TextSpan& text);

    enum class Tag {
        Object, // an object of the expected class follows
        Null,   // the null object
    };
    // Reads the tag in front of an object and numbers the class and the object as the writer
    // did. Anything but a new object of the class named, or the null object, is a failure: a
    // class known under another name, a schema other than schema, or a reference back to an
    // object read before (this format never stores one object twice).
    Tag readObjectTag(std::string_view className, uint16_t schema);

private:
    bool take(size_t n, const char** at);
    TextSpan readTextSpanSlowly();
    bool readTextLength(uint32_t* length, bool* wide);
    Tag readNewClass(std::string_view className, uint16_t schema);
    Tag readKnownClass(uint32_t classIndex, std::string_view className);

    const char* data_;
    size_t size_;
    size_t position_ = 0;
    bool failed_ = false;
    struct KnownClass {
        uint32_t index;
        std::string name;
    };
    std::vector<KnownClass> classes_;
    uint32_t nextIndex_ = 1; // 0 stands for the null object
};
