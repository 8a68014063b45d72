/*
 * Shows as much of a status text as the label's width allows. The full text is kept apart from the
 * shown one, and each new text or resize fits it again from the full text, so a label that widens
 * regains what was cut.
 */
#include "shell/toolbar/ConnectionStateLabel.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace {
// The live readings end with the clock ("   2026-12-25  14:5:7"), an error mark perhaps, and
// the battery level.
qsizetype clockStart(const QString& text) {
    // The spaces before the date belong to the match, so they stay with the uncut end. One digit
    // is enough for each part, as in "14:5:7".
    static const QRegularExpression kClock(QStringLiteral(R"(\s*\d+-\d+-\d+\s+\d+:\d+:\d+)"));
    const QRegularExpressionMatch match = kClock.match(text);
    return match.hasMatch() ? match.capturedStart() : -1;
}
} // namespace

ConnectionStateLabel::ConnectionStateLabel(QWidget* parent) : QLabel(parent) {}

void ConnectionStateLabel::setFullText(const QString& text) {
    fullText_ = text;
    showFitted();
}

QString ConnectionStateLabel::fitted(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype tailStart = clockStart(text);
    // Neither a missing clock (-1) nor one at position 0 leaves readings to shorten, so the text
    // is then cut at its end.
    if (tailStart > 0) {
        const QString tail = text.mid(tailStart);
        // In a width of 300 an end of 120 leaves 180 for the readings; with nothing left, the
        // whole text is cut instead.
        const int headRoom = width - metrics.horizontalAdvance(tail);
        if (headRoom > 0)
            return metrics.elidedText(text.left(tailStart), Qt::ElideRight, headRoom) + tail;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

void ConnectionStateLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

void ConnectionStateLabel::showFitted() {
    const QString shown = fitted(fullText_, fontMetrics(), contentsRect().width());
    setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}
