#include "reports/pdf/graph/PdfGraphLayout.h"

#include <gtest/gtest.h>

namespace {
// The graph set's first graph on the first page, and the width of "-100.0" in Helvetica 8.
constexpr float kX = 35;
constexpr float kY = 458;
constexpr float kWidth = 571;
constexpr float kLabelWidth = 22.68f;
} // namespace

TEST(PdfGraphLayout, DivisionsAndPlacesForOneToFourChannels) {
    const struct {
        int channels;
        int valueDivisions;
        float topGap;
    } cases[] = {
        {1, 19, 11},
        {2, 8, 17},
        {3, 5, 5.6667f},
        {4, 3, 10},
    };
    for (const auto& c : cases) {
        const float height = (448.0f - 20) / c.channels;
        const PdfGraphLayout layout(kX, kY, kWidth, height, kLabelWidth);
        SCOPED_TRACE(c.channels);
        EXPECT_EQ(layout.timeDivisions(), 7);
        EXPECT_EQ(layout.valueDivisions(), c.valueDivisions);
        EXPECT_TRUE(layout.hasRoom());
        EXPECT_NEAR(layout.topGap(), c.topGap, 1e-3);
        EXPECT_NEAR(layout.plotTopLeft().x, kX + 14 + kLabelWidth + 4, 1e-3);
        EXPECT_NEAR(layout.plotTopLeft().y, kY - c.topGap, 1e-3);
        // The origin keeps the two lines of time labels' room above the bottom of the box.
        EXPECT_NEAR(layout.origin().y, kY - height + 22, 1e-3);
        EXPECT_EQ(layout.origin().x, layout.plotTopLeft().x);
        EXPECT_NEAR(layout.plotHeight(), 15 + c.valueDivisions * 20, 1e-3);
        EXPECT_EQ(layout.timeAxisEnd(), (PdfPoint{kX + kWidth, layout.origin().y}));
        EXPECT_EQ(layout.gridWidth(), 7 * 64);
    }
}

TEST(PdfGraphLayout, OneChannelGraphFillsItsBox) {
    const PdfGraphLayout layout(kX, kY, kWidth, 428, kLabelWidth);
    EXPECT_NEAR(layout.origin().x, 75.68, 1e-3);
    EXPECT_NEAR(layout.origin().y, 52, 1e-3);
    EXPECT_NEAR(layout.plotTopLeft().y, 447, 1e-3);
    EXPECT_EQ(layout.gridHeight(), 380);
}

TEST(PdfGraphLayout, BoxTooSmallForOneDivisionHasNoRoom) {
    const struct {
        float width;
        float height;
        bool hasRoom;
    } cases[] = {
        // Exactly one value division: 22 for the time labels, then two pitches.
        {571, 62, true},
        {571, 61.9f, false},
        {571, 0, false},
        // One time division: two pitches and the 47.76 points of title, gaps and last label.
        {176, 428, true},
        {175, 428, false},
        {-10, 428, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfGraphLayout(kX, kY, c.width, c.height, kLabelWidth).hasRoom(), c.hasRoom)
            << c.width << " x " << c.height;
}
