#include "chart/ChartFonts.h"

#include <QGuiApplication>

namespace {

QFont sized(int pixelHeight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

ChartFonts ChartFonts::defaults() {
    return {sized(13), sized(21), sized(21), sized(25)};
}
