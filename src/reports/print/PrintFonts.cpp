/*
 * Makes the three report fonts from the application font, and copies of them without hinting for
 * paper. The helpers change copies, so the fonts handed in stay as they were.
 */
#include "reports/print/PrintFonts.h"

#include <QGuiApplication>

namespace {

QFont withPixelHeight(int height) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(height);
    return font;
}

QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

PrintFonts PrintFonts::defaults() {
    return {withPixelHeight(13), withPixelHeight(21), withPixelHeight(30)};
}

PrintFonts PrintFonts::forPaper() const {
    return {unhinted(label), unhinted(body), unhinted(heading)};
}
