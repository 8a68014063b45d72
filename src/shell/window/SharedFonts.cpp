/*
 * Makes the shared fonts once and hands them out by a number that starts at 1. create() must run
 * before font() gives anything but default fonts.
 */
#include "shell/window/SharedFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

std::array<QFont, SharedFonts::kCount>& SharedFonts::fonts() {
    static std::array<QFont, kCount> held;
    return held;
}

QString SharedFonts::faceName() {
    static const QString kPreferred = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(kPreferred))
        return kPreferred;
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    sans.setFamily(QStringLiteral("Sans Serif"));
    return QFontInfo(sans).family();
}

void SharedFonts::create() {
    const QString face = faceName();
    for (int i = 0; i < kCount; ++i) {
        QFont font(face);
        font.setPixelSize(kPixelHeights[size_t(i)]);
        fonts()[size_t(i)] = font;
    }
}

const QFont& SharedFonts::font(int n) {
    static const QFont kFallback;
    // Font 1 is element 0, at 15 pixels; 0 or 6 gives the application's default font instead of
    // reading outside the array.
    if (n < 1 || n > kCount)
        return kFallback;
    return fonts()[size_t(n - 1)];
}
