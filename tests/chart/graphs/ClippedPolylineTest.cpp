/*
 * Feeds points through moveTo and lineTo and compares the polygons collected with the expected
 * pieces, one for each unbroken stretch inside the rectangle.
 */
#include "chart/graphs/ClippedPolyline.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<QPoint> points;
    std::vector<std::vector<QPoint>> pieces;
};

TEST(ClippedPolyline, KeepsWhatLiesInsideTheRectangle) {
    // A QRect built from two corner points includes both, so x = 10 and y = 10 still count as
    // inside.
    const QRect clip(QPoint(0, 0), QPoint(10, 10));
    // In "out and back" the second line crosses y = 10 at x = 5 + 4 * 10 / 15 = 7.67 and 7 is
    // expected: the fraction is dropped, not rounded.
    const std::vector<Case> cases = {
        {"both inside", {{1, 1}, {5, 5}}, {{{1, 1}, {5, 5}}}},
        {"on the edges", {{0, 0}, {10, 10}}, {{{0, 0}, {10, 10}}}},
        {"entering", {{-10, 5}, {5, 5}}, {{{0, 5}, {5, 5}}}},
        {"leaving", {{5, 5}, {20, 5}}, {{{5, 5}, {10, 5}}}},
        {"crossing", {{-10, 5}, {20, 5}}, {{{0, 5}, {10, 5}}}},
        {"crossing slanted", {{-5, 0}, {15, 20}}, {{{0, 5}, {5, 10}}}},
        {"both outside", {{-10, -5}, {20, -5}}, {}},
        {"same point", {{3, 3}, {3, 3}}, {}},
        {"one piece inside", {{1, 1}, {2, 5}, {3, 2}}, {{{1, 1}, {2, 5}, {3, 2}}}},
        {"out and back", {{1, 5}, {5, 20}, {9, 5}}, {{{1, 5}, {2, 10}}, {{7, 10}, {9, 5}}}},
    };
    for (const Case& c : cases) {
        std::vector<QPolygon> pieces;
        ClippedPolyline line(clip, &pieces);
        line.moveTo(c.points.front());
        for (size_t i = 1; i < c.points.size(); ++i)
            line.lineTo(c.points[i]);
        // Fatal, because the loop below uses the index of pieces on c.pieces too.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i], QPolygon(QList<QPoint>(c.pieces[i].begin(), c.pieces[i].end())))
                << c.name;
    }
}

} // namespace
