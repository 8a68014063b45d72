/*
 * Shapes a text once, in the constructor, and keeps the glyph runs and width for repeated drawing;
 * the QTextLayout itself is dropped.
 */
#include "reports/print/LaidOutLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

LaidOutLine::LaidOutLine(const QString& text, const QFont& font, qreal maxWidth) {
    const QString shown =
        maxWidth > 0 ? QFontMetricsF(font).elidedText(text, Qt::ElideRight, maxWidth) : text;
    QTextLayout layout(shown, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // With the line at (0, 0), the runs' positions count from its top-left corner, which draw()
    // then moves to the wanted place.
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (!line.isValid())
        return;
    runs_ = line.glyphRuns();
    width_ = line.naturalTextWidth();
}

void LaidOutLine::draw(QPainter& painter, const QPointF& position) const {
    for (const QGlyphRun& run : runs_)
        painter.drawGlyphRun(position, run);
}
