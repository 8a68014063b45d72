#pragma once

#include <QIcon>
#include <QList>
#include <QToolBar>

// A tool bar whose buttons show true-colour images from three strips: the normal images, the
// brighter ones shown while the mouse is over an enabled button, and the grey ones of disabled
// buttons.
class ImageStripToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kImageSize = 32;
    static constexpr const char* kNormalStrip = ":/images/toolbar-normal.png";
    static constexpr const char* kHotStrip = ":/images/toolbar-hot.png";
    static constexpr const char* kDisabledStrip = ":/images/toolbar-disabled.png";

    explicit ImageStripToolBar(QWidget* parent = nullptr);

    // Replaces the button images by those of the three strips. False, and no images, when a strip
    // cannot be read or the strips hold different numbers of images.
    bool loadStrips(const QString& normalPath, const QString& hotPath, const QString& disabledPath);
    int imageCount() const { return int(icons_.size()); }
    // The icon of image n of the strips; a null icon out of range.
    QIcon icon(int image) const;

private:
    QList<QIcon> icons_;
};
