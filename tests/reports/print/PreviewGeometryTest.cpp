/*
 * Checks the arithmetic that places pages in a print preview: zoom, scroll steps, total size, page
 * origins, visible pages and fitting zooms. A geometry is built from the page size in tenths of a
 * millimetre and the pixels per tenth, then given its page count. The expected figures rest on a
 * margin and page gap of 8 pixels, and pages are numbered from 1.
 */
#include "reports/print/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace {

// A4 on a screen of one pixel per 0.25 mm, so a page is 840 x 1188 pixels at 100%.
PreviewGeometry a4(int pages) {
    PreviewGeometry geometry(QSize(2100, 2970), 0.4);
    geometry.setPageCount(pages);
    return geometry;
}

} // namespace

TEST(PreviewGeometryTest, ZoomIsClampedAndTheWheelStepsAreTruncated) {
    struct Case {
        int zoom;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {800, 120, 800},                                 // x 1.1 would be 880
        {11, -120, 10},                                  // x 0.9 is 9.9, truncated to 9
        {100, 120, 110}, {100, -120, 90}, {15, 120, 16}, // 16.5 truncated
        {10, -120, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewGeometry::wheelZoom(c.zoom, c.delta), c.expected)
            << c.zoom << " " << c.delta;

    PreviewGeometry geometry = a4(1);
    // The geometry starts at 100%, so setting 100 again reports no change unless the second
    // argument forces it.
    EXPECT_FALSE(geometry.setZoom(100, false));
    EXPECT_TRUE(geometry.setZoom(100, true));
    // Out of range zooms are brought to 800 or 10, and the call still returns true because the
    // zoom changed.
    EXPECT_TRUE(geometry.setZoom(5000, false));
    EXPECT_EQ(geometry.zoom(), 800);
    EXPECT_TRUE(geometry.setZoom(1, false));
    EXPECT_EQ(geometry.zoom(), 10);
}

TEST(PreviewGeometryTest, ScrollStepsForOneAndForThreePages) {
    const PreviewGeometry one = a4(1);
    EXPECT_EQ(one.pagePixels(), QSize(840, 1188));
    // A single page scrolls by a tenth of its height, 118.8 cut to 118; several pages scroll by
    // one page and its gap.
    EXPECT_EQ(one.pageStep(), 118);
    EXPECT_EQ(one.totalSize(), QSize(856, 1188 + 8 + 8));

    const PreviewGeometry three = a4(3);
    EXPECT_EQ(three.pageStep(), 1188 + 8);
    EXPECT_EQ(three.totalSize(), QSize(856, 3 * 1188 + 3 * 8 + 8));
}

TEST(PreviewGeometryTest, PagesAreCentredInALargeClientAndPlacedEightPixelsInOtherwise) {
    PreviewGeometry geometry = a4(2);
    geometry.setZoom(50, false); // 420 x 594 pixels a page
    const QSize large(1420, 2000);
    // Across, (1420 − 420) / 2 = 500; down, the two pages and one gap take 1196 pixels, leaving
    // 402 above them.
    EXPECT_EQ(geometry.firstPageOrigin(large), QPoint(500, (2000 - (2 * 594 + 8)) / 2));
    EXPECT_EQ(geometry.pageOrigin(2, large), geometry.firstPageOrigin(large) + QPoint(0, 602));
    EXPECT_EQ(geometry.firstPageOrigin(QSize(400, 500)), QPoint(8, 8));
}

TEST(PreviewGeometryTest, OnlyThePagesInTheClientAreVisible) {
    PreviewGeometry geometry = a4(5);
    const QSize client(900, 700);
    EXPECT_EQ(geometry.visiblePages(0, client), (PageRange{1, 1}));
    // The client shows pixels 1000 to 1700: page 1 ends at 8 + 1188 = 1196 and page 2 starts at
    // 1204, so both are in view.
    EXPECT_EQ(geometry.visiblePages(1000, client), (PageRange{1, 2}));
    EXPECT_EQ(geometry.visiblePages(4 * 1196 + 100, client), (PageRange{5, 5}));
}

TEST(PreviewGeometryTest, FittingThePageToTheClient) {
    const PreviewGeometry geometry = a4(1);
    // 1204 - 16 pixels are 2970 tenths: the page height at 100%.
    EXPECT_EQ(geometry.fitHeightZoom(1188 + 16), 100);
    // 436 − 16 = 420 pixels are half of the 840 that the page is wide at 100%.
    EXPECT_EQ(geometry.fitWidthZoom(420 + 16), 50);
}
