#pragma once

#include "shell/pages/PageLinePainter.h"

#include <QWidget>
#include <vector>

class LogList;
class Log;

// A page of the tab window that describes the current log in text lines. It holds no log data:
// every paint asks the log list for the current log and paints that log's lines, or nothing but
// the background when there is none.
class LogTextPage : public QWidget {
    Q_OBJECT
public:
    // The lines painted now, in the current language; none without a current log.
    std::vector<PageLine> lines() const;
    // The lines painted under them, after a blank line; none on most pages.
    std::vector<PageLine> blockLines() const;
    // Where the lines are painted.
    std::vector<PageLinePainter::LinePlace> linePlaces() const;
    // The painter in the shared page font, as the fonts are now.
    PageLinePainter linePainter() const;
    // The page takes the room of its lines for the current log, and paints them again. It is
    // never made smaller than that: a narrower tab window scrolls instead of cutting a line.
    virtual void refresh();

protected:
    LogTextPage(const LogList& logs, QWidget* parent);
    Log* currentLog() const;
    void paintEvent(QPaintEvent* event) override;
    // The lines of the log in that language.
    virtual std::vector<PageLine> linesOf(const Log& log, int lang) const = 0;
    // The lines of the block under them.
    virtual std::vector<PageLine> blockLinesOf(const Log&, int) const { return {}; }
    // The room of the painted lines and of anything placed beside them.
    virtual QSize contentSize() const;

private:
    // The lines, then the block's after a blank line.
    std::vector<PageLine> paintedLines() const;

    const LogList& logs_;
};
