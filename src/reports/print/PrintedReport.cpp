/*
 * Prints a log as summary, data and graph pages. measure() comes first: it fills layout_ with the
 * page rectangle, the note's line count, the number of summary pages and the table's grid, and
 * shapes the texts that recur on data and graph pages. drawPage() then picks the kind of page from
 * that layout and passes a running y from one drawing step to the next. The height methods and the
 * drawing methods count the same lines and gaps, so a change to one side needs the same change on
 * the other.
 */
#include "reports/print/PrintedReport.h"

#include "logdata/record/Log.h"
#include "reports/ReportLines.h"
#include "reports/print/PrintedGraph.h"
#include "reports/print/PrintedTable.h"
#include "reports/print/ReportTexts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Room, in logical units, after the title block and after a section, below a rule and below
// the data and graph pages' header.
constexpr int kBlockGap = 30;
constexpr int kRuleGap = 5;
constexpr int kHeaderGap = 15;
constexpr int kIndent = 30;
constexpr int kRuleWidth = 2;
const QString kEllipsis = QStringLiteral("...");

const QImage& printLogo() {
    // Loaded at the first call and kept for all later pages.
    static const QImage kLogo(QStringLiteral(":/images/print-logo.png"));
    return kLogo;
}

// The words of text in lines no wider than width; past maxLines the last line ends in an
// ellipsis after its last whole word that leaves room for it.
QStringList wrapWords(const QString& text, const QFontMetricsF& metrics, int width, int maxLines) {
    QStringList lines;
    bool cut = false;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // A first word is taken whatever its width, so a word wider than the line stands alone
            // and uncut; without this test an empty line would be put before it.
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        // Each paragraph adds at least one line, even a blank one. An empty text therefore gives
        // one empty line, and lines.last() below has something to refer to as long as maxLines is
        // at least 1.
        lines << line;
    }
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        cut = true;
    }
    if (cut) {
        QString& last = lines.last();
        while (!last.isEmpty() && metrics.horizontalAdvance(last + kEllipsis) > width) {
            const qsizetype blank = last.lastIndexOf(u' ');
            // When no blank is left, lastIndexOf() gives -1 and the line is emptied, which ends
            // the loop and leaves the ellipsis alone.
            last.truncate(std::max<qsizetype>(0, blank));
        }
        last += kEllipsis;
    }
    return lines;
}

} // namespace

// The setup and statistics lines are built once here; measuring counts them and drawing reuses
// them, so both see the same number of lines.
PrintedReport::PrintedReport(const Log& log, int lang, const PrintFonts& fonts, PrintedGraph* graph)
    : log_(log), lang_(lang), fonts_(fonts.forPaper()), graph_(graph),
      setupLines_(ReportLines::setupLines(log, lang)),
      statisticsLines_(ReportLines::statisticsLines(log, lang)) {}

QString PrintedReport::documentName() const {
    return ReportTexts::kReportTitle.get(lang_) + u' ' + log_.title();
}

int PrintedReport::lineHeight(const QFont& font) const {
    // Rounded up to a whole unit so that stacked lines do not overlap: a spacing of 15.2 becomes
    // 16.
    return int(std::ceil(QFontMetricsF(font).lineSpacing()));
}

int PrintedReport::headingHeight() const {
    // The text line plus 5 + 2 + 5 units for the rule and the gaps around it, the same distance
    // that drawHeading() moves down.
    return lineHeight(fonts_.heading) + kRuleGap + kRuleWidth + kRuleGap;
}

int PrintedReport::titleBlockHeight() const {
    // Title, logger name and file line, as drawTitleBlock() sets them. The name keeps its line
    // even when it is empty, unlike in the header of the data pages.
    return 3 * lineHeight(fonts_.heading);
}

// The note may take the page's height left after the title block and its own heading.
int PrintedReport::noteRoom() const {
    return layout_.page.height() - titleBlockHeight() - kBlockGap - headingHeight() - kBlockGap;
}

QStringList PrintedReport::noteLines() const {
    // Whole lines only: a room of 510 units with lines of 25 holds 20. At least one line is
    // allowed, even on a page with no room left. The page rectangle must already be in layout_.
    const int maxLines = std::max(1, noteRoom() / lineHeight(fonts_.body));
    return wrapWords(log_.note(), QFontMetricsF(fonts_.body), layout_.page.width() - kIndent,
                     maxLines);
}

const PrintedLayout& PrintedReport::measure(const QRect& pageUnits) {
    // The order matters: the note is wrapped to the new page rectangle, and summaryHeight() then
    // needs the note's line count.
    layout_ = PrintedLayout{};
    layout_.page = pageUnits;
    layout_.noteLines = int(noteLines().size());
    const bool fits = summaryHeight() <= pageUnits.height();
    // If everything does not fit on one page, the note stays on page 1, and setup and statistics
    // move together to page 2.
    layout_.summaryPages = fits ? 1 : 2;
    layout_.firstSetupPage = fits ? 1 : 2;
    // The table gets the height from below the information block to the bottom of the page, and
    // writes its grid into layout_.
    PrintedTable(log_, lang_, fonts_.label).measure(layout_, pageUnits.bottom() - dataTop());
    layOutPageTexts();
    return layout_;
}

void PrintedReport::layOutPageTexts() {
    headerLines_.clear();
    headerLines_.emplace_back(ReportTexts::kReportTitle.get(lang_), fonts_.body);
    // An empty logger name gets no line here, and dataTop() counts two header lines instead of
    // three in that case.
    if (!log_.loggerName().isEmpty())
        headerLines_.emplace_back(log_.loggerName(), fonts_.body);
    headerLines_.emplace_back(ReportLines::fileLine(log_, lang_, true), fonts_.body);
    // Each column is cut at half the page width, so a long setup line cannot run into the
    // statistics beside it.
    const int half = layout_.page.width() / 2;
    setupColumn_.clear();
    for (const QString& line : setupLines_)
        setupColumn_.emplace_back(line, fonts_.label, half);
    statisticsColumn_.clear();
    for (const QString& line : statisticsLines_)
        statisticsColumn_.emplace_back(line, fonts_.label, half);
}

int PrintedReport::summaryHeight() const {
    const int body = lineHeight(fonts_.body);
    const int support = headingHeight() + layout_.noteLines * body + kBlockGap;
    const int setup = headingHeight() + int(setupLines_.size()) * body;
    const int statistics = headingHeight() + int(statisticsLines_.size()) * body + kBlockGap;
    // These terms mirror drawSummaryPage(). The gap counted with the statistics has nothing after
    // it on the page and acts as a reserve at the bottom.
    return titleBlockHeight() + kBlockGap + support + setup + statistics;
}

// The header lines, the gap and the information block, whose right column is the longer.
int PrintedReport::dataTop() const {
    const int headerLines = log_.loggerName().isEmpty() ? 2 : 3;
    const int columnLines = int(std::max(setupLines_.size(), statisticsLines_.size()));
    // This is a position on the page, not a distance, as it includes the top of the printable
    // rectangle. The table and the graph both start here.
    return layout_.page.top() + headerLines * lineHeight(fonts_.body) + kHeaderGap +
           columnLines * lineHeight(fonts_.label);
}

void PrintedReport::drawPage(QPainter& painter, int page) const {
    // A page outside the measured report draws nothing.
    if (page < 1 || page > layout_.pageCount())
        return;
    painter.save();
    // Whatever the painter held before (the preview's page frame): black text, no fill.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The logo goes first, so text that reaches into its corner is drawn over it.
    drawLogo(painter);
    if (page <= layout_.summaryPages) {
        drawSummaryPage(painter, page);
    } else {
        const int top = drawPageHeader(painter);
        drawInformationBlock(painter, top);
        if (page == layout_.graphPage()) {
            const QRect area(QPoint(layout_.page.left(), dataTop()), layout_.page.bottomRight());
            // Without a graph, or with no height left for one, the page keeps just its logo,
            // header and information block.
            if (graph_ && area.height() > 0)
                graph_->drawGraph(painter, area);
        } else {
            // The table counts its own pages from 1: after two summary pages, report page 3 is
            // table page 1.
            PrintedTable(log_, lang_, fonts_.label)
                .draw(painter, layout_, page - layout_.summaryPages, dataTop());
        }
    }
    painter.restore();
}

void PrintedReport::drawLogo(QPainter& painter) const {
    const QImage& logo = printLogo();
    if (logo.isNull())
        return;
    // Multiplying before the integer division keeps the image's proportions; dividing the height
    // by the width first would give 0 for a wide logo.
    const int height = kLogoWidth * logo.height() / logo.width();
    painter.drawImage(QRect(layout_.page.topLeft(), QSize(kLogoWidth, height)), logo);
}

void PrintedReport::drawSummaryPage(QPainter& painter, int page) const {
    int y = drawTitleBlock(painter, layout_.page.top()) + kBlockGap;
    // A single summary page takes both this branch and the next. With two pages, page 1 takes this
    // one and page 2 the other, each under its own title block.
    if (page < layout_.firstSetupPage || page == 1) {
        y = drawHeading(painter, ReportTexts::kLogSupport.get(lang_), y);
        painter.setFont(fonts_.body);
        // Wrapped again from the same page size and font as in measure(), so the lines match the
        // counted ones.
        for (const QString& line : noteLines()) {
            // Drawing at a point sets the baseline there, so the ascent is added to put the top of
            // the line at y.
            painter.drawText(
                QPoint(layout_.page.left() + kIndent, y + int(QFontMetricsF(fonts_.body).ascent())),
                line);
            y += lineHeight(fonts_.body);
        }
        y += kBlockGap;
    }
    if (page == layout_.firstSetupPage) {
        y = drawHeading(painter, ReportTexts::kLogSetup.get(lang_), y);
        y = drawLines(painter, setupLines_, y);
        y = drawHeading(painter, ReportTexts::kLogStatistics.get(lang_), y);
        drawLines(painter, statisticsLines_, y);
    }
}

int PrintedReport::drawTitleBlock(QPainter& painter, int y) const {
    painter.setFont(fonts_.heading);
    const int height = lineHeight(fonts_.heading);
    const QStringList lines{ReportTexts::kReportTitle.get(lang_), log_.loggerName(),
                            ReportLines::fileLine(log_, lang_, false)};
    for (const QString& line : lines) {
        painter.drawText(QRect(layout_.page.left(), y, layout_.page.width(), height),
                         Qt::AlignHCenter | Qt::AlignTop, line);
        y += height;
    }
    return y;
}

int PrintedReport::drawHeading(QPainter& painter, const QString& heading, int y) const {
    painter.setFont(fonts_.heading);
    const int height = lineHeight(fonts_.heading);
    painter.drawText(QRect(layout_.page.left(), y, layout_.page.width(), height),
                     Qt::AlignLeft | Qt::AlignTop, heading);
    const int ruleY = y + height + kRuleGap;
    painter.fillRect(QRect(layout_.page.left(), ruleY, layout_.page.width(), kRuleWidth),
                     Qt::black);
    // Uses the measured height instead of adding up the steps again, which keeps drawing and
    // summaryHeight() in agreement.
    return y + headingHeight();
}

int PrintedReport::drawLines(QPainter& painter, const std::vector<QString>& lines, int y) const {
    painter.setFont(fonts_.body);
    const QFontMetricsF metrics(fonts_.body);
    const int height = lineHeight(fonts_.body);
    const int width = layout_.page.width() - kIndent;
    for (const QString& line : lines) {
        // A line that is too long is shortened, not wrapped, so each takes exactly the one line
        // height that summaryHeight() allows for it.
        painter.drawText(QRect(layout_.page.left() + kIndent, y, width, height),
                         Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(line, Qt::ElideRight, width));
        y += height;
    }
    return y;
}

int PrintedReport::drawPageHeader(QPainter& painter) const {
    const int height = lineHeight(fonts_.body);
    int y = layout_.page.top();
    for (const LaidOutLine& line : headerLines_) {
        // Centred by the width stored when the line was shaped; the y is the top of the line, not
        // its baseline.
        line.draw(painter,
                  QPointF(layout_.page.left() + (layout_.page.width() - line.width()) / 2, y));
        y += height;
    }
    // The returned y is where the information block starts; dataTop() reckons with the same lines
    // and the same gap.
    return y + kHeaderGap;
}

void PrintedReport::drawInformationBlock(QPainter& painter, int y) const {
    const int height = lineHeight(fonts_.label);
    // Both columns start at the same y and run down independently; the longer one decides where
    // dataTop() lies.
    const auto column = [&](const std::vector<LaidOutLine>& lines, int left) {
        int top = y;
        for (const LaidOutLine& line : lines) {
            line.draw(painter, QPointF(left, top));
            top += height;
        }
    };
    column(setupColumn_, layout_.page.left());
    column(statisticsColumn_, layout_.page.left() + layout_.page.width() / 2);
}
