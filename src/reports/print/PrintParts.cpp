/*
 * Translates a choice of report parts into a page range and a confirmation text. Both take their
 * page numbers from a PrintedLayout, so the report must have been measured first. The pages run in
 * a fixed order: summary, data, graph.
 */
#include "reports/print/PrintParts.h"

#include "reports/print/PrintedLayout.h"
#include "reports/print/ReportTexts.h"

namespace {

QString pagesText(int count, int lang) {
    return QStringLiteral(" %1 ").arg(count) +
           (count == 1 ? ReportTexts::kPage : ReportTexts::kPages).get(lang);
}

} // namespace

PrintParts PrintParts::only(Part part) {
    // The values follow the order of the fields: summary, data, graph.
    return {part == Part::Summary, part == Part::Data, part == Part::Graph};
}

PageRange PrintParts::pageRange(const PrintedLayout& layout) const {
    if (summary && !data && !graph)
        return {1, layout.summaryPages};
    // With 2 summary and 5 data pages this is 3 to 7. Without data pages it is 3 to 2, an empty
    // range whose count is 0.
    if (data && !summary && !graph)
        return {layout.firstDataPage(), layout.firstDataPage() + layout.dataPages - 1};
    if (graph && !summary && !data)
        return {layout.graphPage(), layout.graphPage()};
    return {1, layout.pageCount()};
}

QString PrintParts::confirmation(const PrintedLayout& layout, int lang) const {
    QString text = ReportTexts::kPrintBelow.get(lang);
    if (summary)
        text += u'\n' + ReportTexts::kSummaryPart.get(lang) + pagesText(layout.summaryPages, lang);
    if (data)
        text += u'\n' + ReportTexts::kDataPart.get(lang) + pagesText(layout.dataPages, lang);
    // The graph has exactly one page, the one that pageCount() adds to the others.
    if (graph)
        text += u'\n' + ReportTexts::kGraphPart.get(lang) + pagesText(1, lang);
    text += QStringLiteral("\n\n") + ReportTexts::kTotalToPrint.get(lang) +
            pagesText(pageRange(layout).count(), lang);
    return text;
}
