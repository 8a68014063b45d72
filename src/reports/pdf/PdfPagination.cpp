/*
 * Works out the page count, each page's rows and the graphs' height from the report kind and the
 * row count.
 */
#include "reports/pdf/PdfPagination.h"

#include "reports/pdf/PdfCanvas.h"

#include <algorithm>

// Rounds up: 87 rows need (87 + 85) / 86 = 2 data pages, 3 pages in all. A log without rows leaves
// just the summary page.
PdfPagination::PdfPagination(bool dataReport, int rowCount)
    : dataReport_(dataReport), rowCount_(std::max(rowCount, 0)),
      pageCount_(1 + (dataReport ? (rowCount_ + kRowsPerPage - 1) / kRowsPerPage : 0)) {}

int PdfPagination::firstRow(int page) const {
    if (!dataReport_ || page < 2)
        return 1;
    return (page - 2) * kRowsPerPage + 1;
}

int PdfPagination::lastRow(int page) const {
    if (!dataReport_ || page < 2)
        return 0;
    // The last page may be partly filled: with 87 rows, page 3 shows row 87 alone.
    return std::min(rowCount_, (page - 1) * kRowsPerPage);
}

float PdfPagination::graphHeight(int channels) {
    return channels > 0 ? (kGraphSetHeight - PdfCanvas::kSectionTitleHeight) / float(channels) : 0;
}
