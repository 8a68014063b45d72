#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

class QPainter;
class QPointF;

// A line of text shaped once and drawn from its glyphs as often as needed: the header and the
// information block stand on every data page of a long log.
class LaidOutLine {
public:
    LaidOutLine() = default;
    // The text cut with an ellipsis at maxWidth (none for 0).
    LaidOutLine(const QString& text, const QFont& font, qreal maxWidth = 0);

    qreal width() const { return width_; }
    // The line with its top-left corner at position.
    void draw(QPainter& painter, const QPointF& position) const;

private:
    QList<QGlyphRun> runs_;
    qreal width_ = 0;
};
