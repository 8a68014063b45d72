#include "reports/ReportLines.h"

#include "logdata/pages/LogPages.h"
#include "logdata/record/Log.h"
#include "reports/print/ReportTexts.h"

namespace {

QString pageText(const PageLine& line) {
    return line.label + QString::fromUtf16(LogPages::kPageSeparator) + line.value;
}

} // namespace

namespace ReportLines {

std::vector<QString> setupLines(const Log& log, int lang) {
    const std::vector<PageLine> note = LogPages::noteLines(log, lang);
    const std::vector<PageLine> setup = LogPages::setupLines(log, lang);
    // The setup page lists limits first; the report puts identity and times first.
    enum { AlarmMax, AlarmMin, Start, Stop, Interval, Duration, Count };
    enum { Model, Serial };
    return {pageText(note[Model]),  pageText(note[Serial]),    pageText(setup[Start]),
            pageText(setup[Stop]),  pageText(setup[Duration]), pageText(setup[Interval]),
            pageText(setup[Count]), pageText(setup[AlarmMax]), pageText(setup[AlarmMin])};
}

std::vector<QString> statisticsLines(const Log& log, int lang) {
    std::vector<QString> lines;
    for (const PageLine& line : LogPages::statisticsLines(log, lang))
        lines.push_back(pageText(line));
    return lines;
}

QString fileLine(const Log& log, int lang, bool blank) {
    return ReportTexts::kLoggedFile.get(lang) + (blank ? QStringLiteral(" ") : QString()) +
           log.title();
}

} // namespace ReportLines
