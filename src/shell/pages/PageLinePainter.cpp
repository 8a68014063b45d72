/*
 * Measures and draws label lines at a fixed step in one font. layout() gives each line's top and
 * the end of its label, extent() the room of all lines with their margins, and paint() draws at
 * the tops layout() gave, so widgets placed by the layout line up with the painted text.
 */
#include "shell/pages/PageLinePainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
int textHeight(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("测试")).height();
}
} // namespace

PageLinePainter::PageLinePainter(const QFont& font)
    : font_(font), lineStep_(textHeight(font) + kLineGap) {}

std::vector<PageLinePainter::LinePlace>
PageLinePainter::layout(const std::vector<PageLine>& lines) const {
    const QFontMetrics metrics(font_);
    std::vector<LinePlace> places;
    places.reserve(lines.size());
    int top = kMargin;
    for (const PageLine& line : lines) {
        // labelEnd is measured on label and separator only, so it is where the value starts,
        // whether text or an edit.
        places.push_back({top, kMargin + metrics.horizontalAdvance(line.label + line.separator)});
        top += lineStep_;
    }
    return places;
}

QSize PageLinePainter::extent(const std::vector<PageLine>& lines) const {
    const QFontMetrics metrics(font_);
    int widest = 0;
    for (const PageLine& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(paintedText(line)));
    // With a step of 20, three lines need 60 plus the top and bottom margins; no lines leave the
    // margins alone.
    return {widest + 2 * kMargin, int(lines.size()) * lineStep_ + 2 * kMargin};
}

void PageLinePainter::paint(QPainter& painter, const QRect& area, const QColor& background,
                            const std::vector<PageLine>& lines) const {
    painter.fillRect(area, background);
    painter.setFont(font_);
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const std::vector<LinePlace> places = layout(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The tops already hold the margin, so they are added to area and not to inner, which
        // would count it twice.
        const QRect lineRect(inner.left(), area.top() + places[i].top, inner.width(), lineStep_);
        // Cut to inner so that text stays out of the margins when the area is too small.
        painter.drawText(lineRect.intersected(inner),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, paintedText(lines[i]));
    }
}

QString PageLinePainter::paintedText(const PageLine& line) {
    // A line with an editor paints its label alone, since the edit beside it shows the value.
    return line.editor == PageLine::Editor::None ? line.text() : line.label + line.separator;
}
