#pragma once

#include "logdata/pages/LogPages.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

// Lays out and draws the text lines of the log information pages: one line under the other from
// the top left margin, each line label, separator and value side by side. The line step is the
// layout height of "测试" in the page font (the font's line height with any fallback face the
// two characters need, not their ink bounds) plus a gap.
class PageLinePainter {
public:
    static constexpr int kMargin = 10;
    static constexpr int kLineGap = 8;

    // Where a line goes: the top of its text, and the x at which its label and separator end (an
    // edit placed after them starts from there).
    struct LinePlace {
        int top = 0;
        int labelEnd = 0;
        bool operator==(const LinePlace&) const = default;
    };

    explicit PageLinePainter(const QFont& font);

    const QFont& font() const { return font_; }
    int lineStep() const { return lineStep_; }
    std::vector<LinePlace> layout(const std::vector<PageLine>& lines) const;
    // The room the painted lines take, the margins on every side included.
    QSize extent(const std::vector<PageLine>& lines) const;
    // Fills the area with the background, then draws the lines inside its margins.
    void paint(QPainter& painter, const QRect& area, const QColor& background,
               const std::vector<PageLine>& lines) const;

    // A line with an edit control shows its label and separator: the edit beside them holds the
    // value, so the page reads as the command-line tool prints it.
    static QString paintedText(const PageLine& line);

private:
    QFont font_;
    int lineStep_;
};
