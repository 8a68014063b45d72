/*
 * Measures and draws cell texts from cached glyphs. Both width() and draw() first call lookUp(),
 * which leaves the text's glyph indexes, their positions and the total width in members that the
 * next call overwrites. When lookUp() fails, both fall back to Qt's ordinary text path, so a text
 * is measured the same way as it is drawn.
 */
#include "reports/print/CellTextPainter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

CellTextPainter::CellTextPainter(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {}

bool CellTextPainter::lookUp(const QString& text) {
    indexes_.clear();
    positions_.clear();
    width_ = 0;
    if (!raw_.isValid())
        return false;
    for (const QChar c : text) {
        auto at = glyphs_.find(c.unicode());
        if (at == glyphs_.end()) {
            // Only plain characters, which need no shaping, are drawn glyph by glyph.
            const quint32 index =
                c.unicode() < 0x80 ? raw_.glyphIndexesForString(QString(c)).value(0) : 0;
            // Index 0 is the font's missing glyph. Nothing is cached for it, and the whole text
            // goes the ordinary way.
            if (index == 0)
                return false;
            const QVector<QPointF> advance = raw_.advancesForGlyphIndexes({index});
            at = glyphs_.insert(c.unicode(), Glyph{index, advance.value(0).x()});
        }
        indexes_.append(at->index);
        // Positions are plain sums of advances, without kerning.
        positions_.append(QPointF(width_, 0));
        width_ += at->advance;
    }
    return true;
}

qreal CellTextPainter::width(const QString& text) {
    return lookUp(text) ? width_ : QFontMetricsF(font_).horizontalAdvance(text);
}

void CellTextPainter::draw(QPainter& painter, const QPointF& position, const QString& text) {
    if (!lookUp(text)) {
        painter.setFont(font_);
        painter.drawText(position, text);
        return;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    painter.drawGlyphRun(position, run);
}
