/*
 * Converts between UTF-16 and a named 8-bit code page through iconv, opening a descriptor for each
 * call and closing it in the Converter's destructor. Both directions put a question mark for what
 * cannot be converted and go on, and both fall back to plain ASCII when iconv does not know the
 * code page. Output is bounded: toEightBit cuts the text to the buffer and leaves it
 * zero-terminated, and toWide fills an array of fixed size.
 */
#include "logdata/values/CodePageText.h"

#include "logdata/values/TextTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace CodePageText {

namespace {

// Naming the byte order keeps iconv from writing a byte order mark, which plain "UTF-16" may add.
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor for the length of one call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (isOpen())
            iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open fails with (iconv_t)-1
    bool isOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // iconv's result: (size_t)-1 with errno on failure.
    std::size_t convert(const char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
        // iconv's signature lacks the const, but it only moves the pointer and leaves the input
        // bytes alone.
        return iconv(cd_, const_cast<char**>(in), inLeft, out, outLeft);
    }
    // Writes any closing bytes that a stateful code page needs.
    void finish(char** out, std::size_t* outLeft) { iconv(cd_, nullptr, nullptr, out, outLeft); }

private:
    iconv_t cd_;
};

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

qsizetype unitsToConvert(QStringView text, std::size_t size) {
    // Allows two bytes a unit besides the closing zero: a size of 10 gives (10 - 1) / 2 = 4 units.
    // A size of 0 would wrap around, so the caller returns before this.
    qsizetype limit = std::min<qsizetype>(text.size(), qsizetype((size - 1) / 2));
    // A surrogate pair across the cut is left out whole.
    if (limit > 0 && limit < text.size() && text[limit - 1].isHighSurrogate() &&
        text[limit].isLowSurrogate())
        --limit;
    return limit;
}

qsizetype characterLength(QStringView text, qsizetype i) {
    const bool pair =
        i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

void toAscii(QStringView text, char* buffer) {
    // A surrogate pair becomes one question mark. No zero is written, as the caller has cleared
    // the buffer.
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        *buffer++ = text[i].unicode() < 0x80 ? char(text[i].unicode()) : '?';
}

QString fromAscii(std::string_view text) {
    QString wide;
    for (char c : text)
        wide += static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(u'?');
    return wide;
}

std::string_view upToZero(std::string_view text) {
    const std::size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

} // namespace

const char* forLanguage(int lang) {
    return lang == Language::kChinese ? kChineseCodePage : kEnglishCodePage;
}

bool isKnown(const char* codePage) {
    return Converter(codePage, kNativeUtf16).isOpen();
}

void toEightBit(QStringView text, const char* codePage, char* buffer, std::size_t size) {
    if (size == 0)
        return;
    std::memset(buffer, 0, size);
    const QStringView part = text.first(unitsToConvert(text, size));
    Converter converter(codePage, kNativeUtf16);
    if (!converter.isOpen()) {
        toAscii(part, buffer);
        return;
    }
    char* out = buffer;
    std::size_t outLeft = size - 1;
    // Converting one character a call confines a failure to that character.
    for (qsizetype i = 0; i < part.size(); i += characterLength(part, i)) {
        const char* in = reinterpret_cast<const char*>(part.data() + i);
        std::size_t inLeft = std::size_t(characterLength(part, i)) * sizeof(char16_t);
        if (converter.convert(&in, &inLeft, &out, &outLeft) != kFailed)
            continue;
        // Out of room, even for a question mark; stopping here keeps the last byte zero.
        if (errno == E2BIG || outLeft == 0)
            break;
        *out++ = '?';
        --outLeft;
    }
    converter.finish(&out, &outLeft);
}

QString toWide(std::string_view text, const char* codePage) {
    text = upToZero(text);
    Converter converter(kNativeUtf16, codePage);
    if (!converter.isOpen())
        return fromAscii(text.substr(0, std::min<std::size_t>(text.size(), kMaxWideLength)));
    std::array<char16_t, kMaxWideLength> units{};
    char* out = reinterpret_cast<char*>(units.data());
    std::size_t outLeft = sizeof(units);
    const char* in = text.data();
    std::size_t inLeft = text.size();
    while (inLeft > 0 && outLeft >= sizeof(char16_t)) {
        // iconv has moved in and out past all it could convert, so after a failure in stands at
        // the offending byte.
        if (converter.convert(&in, &inLeft, &out, &outLeft) != kFailed || errno == E2BIG)
            break;
        // A byte that starts no character of the code page, or a character cut off at the end.
        const char16_t question = u'?';
        std::memcpy(out, &question, sizeof question);
        out += sizeof question;
        outLeft -= sizeof question;
        // EINVAL means the input ends inside a character; its remaining bytes belong to the same
        // one, so a single question mark covers them.
        const bool cutOff = errno == EINVAL;
        ++in;
        --inLeft;
        if (cutOff)
            break;
    }
    converter.finish(&out, &outLeft);
    const qsizetype length = qsizetype((sizeof(units) - outLeft) / sizeof(char16_t));
    return QString(reinterpret_cast<const QChar*>(units.data()), length);
}

} // namespace CodePageText
