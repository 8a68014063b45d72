#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QVector>

class QPainter;
class QPointF;
class QString;

// Draws the short texts of table cells (digits, dates, times, values) from glyphs looked up
// once per character, so that the hundreds of thousands of cells of a long log are not shaped
// one by one. A text with a character the font cannot map plainly is drawn as usual.
class CellTextPainter {
public:
    explicit CellTextPainter(const QFont& font);

    qreal width(const QString& text);
    // The text with its baseline starting at position.
    void draw(QPainter& painter, const QPointF& position, const QString& text);

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    // False when some character of the text has no glyph of its own in the raw font.
    bool lookUp(const QString& text);

    QFont font_;
    QRawFont raw_;
    QHash<char16_t, Glyph> glyphs_;
    QVector<quint32> indexes_;
    QVector<QPointF> positions_;
    qreal width_ = 0;
};
