#pragma once

#include <QImage>
#include <QList>
#include <QString>

// A tool-bar bitmap holds its button images side by side, one per image width, over a
// background of one colour: the colour of the strip's first pixel, which is made transparent.
class ImageStrip {
public:
    // The whole images of the strip, left to right; a part narrower than one image at the right
    // end is left out. Empty for a null strip or a width below 1.
    static QList<QImage> cut(const QImage& strip, int imageWidth);
    // The same for the image file at path; empty when it cannot be read.
    static QList<QImage> load(const QString& path, int imageWidth);

private:
    static QImage keyedOut(const QImage& strip);
};
