/*
 * Turns one wide bitmap into separate images with a transparent background. The background is
 * cleared once on the whole strip, before it is cut.
 */
#include "shell/toolbar/ImageStrip.h"

QImage ImageStrip::keyedOut(const QImage& strip) {
    // This format holds one QRgb per pixel, which the cast of the scan line relies on.
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0) | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque on both sides, so only red, green and blue are compared.
            if ((row[x] | 0xff000000u) == key)
                row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QList<QImage> ImageStrip::cut(const QImage& strip, int imageWidth) {
    QList<QImage> images;
    if (strip.isNull() || imageWidth < 1)
        return images;
    const QImage keyed = keyedOut(strip);
    // A strip 100 wide cut at 32 gives images at 0, 32 and 64.
    for (int x = 0; x + imageWidth <= keyed.width(); x += imageWidth)
        images.append(keyed.copy(x, 0, imageWidth, keyed.height()));
    return images;
}

QList<QImage> ImageStrip::load(const QString& path, int imageWidth) {
    return cut(QImage(path), imageWidth);
}
