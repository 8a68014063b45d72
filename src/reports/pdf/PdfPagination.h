#pragma once

// How a report falls into pages: page 1 holds the header, the device and statistics boxes and
// the graphs, which are sized to fit there; a data report then gives every row of the log to
// the data pages, 86 to a page in two blocks of 43.
class PdfPagination {
public:
    static constexpr float kPageWidth = 641;
    static constexpr float kPageHeight = 850;
    static constexpr float kLeftMargin = 30;
    static constexpr float kBoxInset = 5;
    static constexpr float kContentX = kLeftMargin + kBoxInset;        // 35
    static constexpr float kContentWidth = kPageWidth - 2 * kContentX; // 571
    static constexpr float kHeaderHeight = 56;
    static constexpr float kDeviceBoxHeight = 186;
    static constexpr float kStatisticsBoxHeight = 100;
    static constexpr float kFooterHeight = 18;
    static constexpr float kGap = 10;
    static constexpr float kContentToFooter = 8;
    static constexpr float kBelowFooter = 4;
    // What page 1 leaves for the graph set: 448.
    static constexpr float kGraphSetHeight =
        kPageHeight - (kHeaderHeight + kGap + kDeviceBoxHeight + kGap + kStatisticsBoxHeight +
                       kGap + kContentToFooter + kFooterHeight + kBelowFooter);
    static constexpr int kRowsPerBlock = 43;
    static constexpr int kRowsPerPage = 2 * kRowsPerBlock;

    PdfPagination(bool dataReport, int rowCount);

    int pageCount() const { return pageCount_; }
    // Page p (1-based) shows rows first .. last (1-based) of the table; none (first > last) on
    // the summary page and in a graph report.
    int firstRow(int page) const;
    int lastRow(int page) const;
    static bool isSummaryPage(int page) { return page == 1; }
    // The height of each of the graphs of a log with this many channels.
    static float graphHeight(int channels);

private:
    bool dataReport_;
    int rowCount_;
    int pageCount_;
};
