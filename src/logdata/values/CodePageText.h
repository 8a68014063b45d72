#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

// Conversions between wide texts and the 8-bit texts that the PDF writer takes, in a named code
// page ("GBK" for Chinese reports, "CP1252" for English ones). A character that the code page
// cannot hold, and a byte sequence that is not a character of it, becomes "?". A code page that
// this machine does not know falls back to plain ASCII with "?" for everything else.
namespace CodePageText {

inline constexpr const char* kChineseCodePage = "GBK";
inline constexpr const char* kEnglishCodePage = "CP1252";
// Wide texts made from 8-bit ones hold at most this many UTF-16 units.
inline constexpr int kMaxWideLength = 400;

// The code page of the reports in a language (Language::kChinese gives "GBK", others "CP1252").
const char* forLanguage(int lang);
bool isKnown(const char* codePage);

// Clears all size bytes of buffer, then converts at most (size - 1) / 2 UTF-16 units of text (a
// surrogate pair is never split), so that two bytes per character always leave room for the
// terminator. The output stops early rather than overflow for code pages with longer
// characters.
void toEightBit(QStringView text, const char* codePage, char* buffer, std::size_t size);

// Converts text up to its first zero byte; the result is cut after kMaxWideLength units.
QString toWide(std::string_view text, const char* codePage);

} // namespace CodePageText
