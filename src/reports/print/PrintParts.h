#pragma once

#include <QString>

struct PrintedLayout;

// Pages first to last, 1-based; empty when last < first.
struct PageRange {
    int first = 1;
    int last = 0;

    int count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const PageRange&) const = default;
};

// Which parts of the report to print, the pages they give and the confirmation that names
// them with their page counts.
struct PrintParts {
    bool summary = true;
    bool data = true;
    bool graph = true;

    enum class Part { Summary, Data, Graph };
    static PrintParts all() { return {}; }
    static PrintParts only(Part part);

    // One part alone gives its pages; any other choice the whole report.
    PageRange pageRange(const PrintedLayout& layout) const;
    // "Print report below:", a line per chosen part with its pages, and the total.
    QString confirmation(const PrintedLayout& layout, int lang) const;

    bool operator==(const PrintParts&) const = default;
};
