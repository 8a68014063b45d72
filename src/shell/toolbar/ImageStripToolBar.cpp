/*
 * Builds one icon per button image from three strips cut at the same width. An image number is a
 * position in the strips and, after a successful load, the same position in the icon list; QIcon
 * then picks the picture by the button's mode.
 */
#include "shell/toolbar/ImageStripToolBar.h"

#include "shell/toolbar/ImageStrip.h"

#include <QPixmap>

ImageStripToolBar::ImageStripToolBar(QWidget* parent) : QToolBar(parent) {
    setIconSize(QSize(kImageSize, kImageSize));
}

bool ImageStripToolBar::loadStrips(const QString& normalPath, const QString& hotPath,
                                   const QString& disabledPath) {
    // Emptied before the checks, so a failed load leaves no icons from an earlier one.
    icons_.clear();
    const QList<QImage> normal = ImageStrip::load(normalPath, kImageSize);
    const QList<QImage> hot = ImageStrip::load(hotPath, kImageSize);
    const QList<QImage> disabled = ImageStrip::load(disabledPath, kImageSize);
    if (normal.isEmpty() || hot.size() != normal.size() || disabled.size() != normal.size())
        return false;
    for (qsizetype i = 0; i < normal.size(); ++i) {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(normal[i]), QIcon::Normal);
        // Active is the mode Qt asks for while the mouse is over an enabled button.
        icon.addPixmap(QPixmap::fromImage(hot[i]), QIcon::Active);
        icon.addPixmap(QPixmap::fromImage(disabled[i]), QIcon::Disabled);
        icons_.append(icon);
    }
    return true;
}

QIcon ImageStripToolBar::icon(int image) const {
    return image >= 0 && image < icons_.size() ? icons_[image] : QIcon();
}
