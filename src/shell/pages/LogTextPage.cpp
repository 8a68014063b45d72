/*
 * Builds the text of a page afresh from the current log whenever it is measured or painted. The
 * subclass supplies the lines through linesOf() and blockLinesOf(); paintedLines() joins them, and
 * layout, size and painting all start from that joined list, so they agree on where a line stands.
 */
#include "shell/pages/LogTextPage.h"

#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "shell/window/SharedFonts.h"

#include <QPainter>

LogTextPage::LogTextPage(const LogList& logs, QWidget* parent) : QWidget(parent), logs_(logs) {}

PageLinePainter LogTextPage::linePainter() const {
    return PageLinePainter(SharedFonts::font(1));
}

Log* LogTextPage::currentLog() const {
    return logs_.current();
}

std::vector<PageLine> LogTextPage::lines() const {
    const Log* log = currentLog();
    if (!log)
        return {};
    return linesOf(*log, Language::index());
}

std::vector<PageLine> LogTextPage::blockLines() const {
    const Log* log = currentLog();
    if (!log)
        return {};
    return blockLinesOf(*log, Language::index());
}

std::vector<PageLine> LogTextPage::paintedLines() const {
    std::vector<PageLine> painted = lines();
    const std::vector<PageLine> block = blockLines();
    if (!block.empty()) {
        // A default PageLine is the blank line: three lines and a block of two give six entries,
        // the block starting at index 4. The page's own lines keep their indexes.
        painted.emplace_back();
        painted.insert(painted.end(), block.begin(), block.end());
    }
    return painted;
}

std::vector<PageLinePainter::LinePlace> LogTextPage::linePlaces() const {
    return linePainter().layout(paintedLines());
}

QSize LogTextPage::contentSize() const {
    return linePainter().extent(paintedLines());
}

void LogTextPage::refresh() {
    const QSize needed = contentSize();
    if (minimumSize() != needed)
        setMinimumSize(needed);
    update();
}

void LogTextPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    linePainter().paint(painter, rect(), palette().color(QPalette::Button), paintedLines());
}
