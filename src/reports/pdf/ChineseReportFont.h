#pragma once

#include <QString>
#include <QStringList>

// The TrueType font the PDF writer draws Chinese report texts with. "simfang.ttf" is taken
// where the system has it; otherwise a Chinese TrueType font that fontconfig knows, preferring
// faces whose glyphs the PDF writer is known to render (some fallback fonts load without error
// and show most glyphs blank).
class ChineseReportFont {
public:
    static constexpr const char16_t* kPreferredFile = u"simfang.ttf";
    static constexpr const char16_t* kMissingMessage =
        u"无法找到simfang.ttf文件(cannot find simfang.ttf File)";

    // Looks the font up once; later calls give the same answer.
    static const QString& path();
    static bool isAvailable() { return !path().isEmpty(); }

    // The file holds a TrueType font, or a collection whose first font is one, with its tables
    // within the file. The PDF writer reads beyond its buffers on a file that does not (it does
    // not check), so a file is checked before it gets there.
    static bool isReadable(const QString& path);

    // The choice among candidate font files (full paths), in the order of preference above;
    // empty when none will do.
    static QString choose(const QStringList& candidates);

private:
    static QStringList chineseFontFiles();
};
