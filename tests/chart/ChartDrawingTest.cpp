/*
 * Draws charts of generated logs into an image and checks the pixels. render() paints on white,
 * pointOf() turns a row and a value into the pixel where the curve should pass, and colourNear()
 * and inkIn() look there for a colour or for anything that is not white. A Fixture holds the log,
 * the chart and its laid-out graphs; some tests change a flag on the chart between two renders to
 * see what it adds or takes away.
 */
#include "ChartTestLogs.h"
#include "chart/graphs/ChartCurveBuilder.h"
#include "chart/graphs/ClippedPolyline.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using ChartTestLogs::Fixture;

namespace {

// Channel 0 gets the limits 10 and 30, channel 1 the limits 20 and 80.
const std::string kLimits = "Alarm Max.,,30,80\r\nAlarm Min.,,10,20\r\n";

QImage render(const ChartView& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.draw(painter, false);
    return image;
}

// The colour must match exactly somewhere in a square around the point, 3 by 3 pixels for radius
// 1, which allows for a line drawn one pixel off. Points outside the image are skipped.
bool colourNear(const QImage& image, QPoint at, QColor colour, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

// The right and bottom edges are included, since QRect's right() and bottom() are its last pixels.
// The rectangle must lie in the image: pixelColor() gives an invalid colour outside it, which
// would count as ink.
int inkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white);
    return ink;
}

QPoint pointOf(const ChartGraph& graph, int row, double value) {
    return {ChartCurveBuilder::xOf(graph, row), ChartCurveBuilder::yOf(graph, value)};
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The waves lie 5 apart and swing 4 either way, so channel 0 stays within 16 to 24 and channel 3
// within 31 to 39.
double wave(int k, int row) {
    return 20 + 5 * k + 4 * std::sin(row / 9.0 + k);
}

TEST(ChartDrawing, EachChannelDrawsInItsColour) {
    for (const int mode : {ChartState::Combined, ChartState::Grouped}) {
        Fixture f(parsedLog(ChartTestLogs::csv(80, 4,
                                               [](int k, int row) { return fixed(wave(k, row)); })),
                  {900, 700}, mode);
        const QImage image = render(*f.chart);
        for (int k = 0; k < 4; ++k) {
            const QColor colour = f.chart->state().pens.curves[k].color();
            for (const int row : {10, 41, 66}) {
                // The log holds the value as text with one decimal, so the expected point is
                // worked out from the rounded value too.
                const double value = std::stod(fixed(wave(k, row)));
                EXPECT_TRUE(colourNear(image, pointOf(f.graph(k), row, value), colour))
                    << "mode " << mode << " channel " << k << " row " << row;
            }
        }
    }
}

// Channel 0 climbs from 20 to 39.5 through its high limit of 30.
std::unique_ptr<Log> climbingLog() {
    // Row 20 gives 20 + 20 / 2.0 = 30, the limit itself, and row 39 gives 39.5. Channel 1 stays
    // flat at 50, inside its own limits.
    return parsedLog(ChartTestLogs::csv(
        40, 2, [](int k, int row) { return k == 0 ? fixed(20 + row / 2.0) : fixed(50); }, kLimits));
}

TEST(ChartDrawing, BeyondALimitTheCurveTurnsRedAndTheLimitIsADashedLine) {
    Fixture f(climbingLog(), {900, 600}, ChartState::Grouped);
    const ChartGraph& graph = f.graph(0);
    const QColor red(255, 0, 0);
    const QImage image = render(*f.chart);
    EXPECT_TRUE(colourNear(image, pointOf(graph, 36, 38), red));
    EXPECT_FALSE(
        colourNear(image, pointOf(graph, 36, 38), f.chart->state().pens.curves[0].color()));
    EXPECT_TRUE(colourNear(image, pointOf(graph, 6, 23), f.chart->state().pens.curves[0].color()));
    EXPECT_FALSE(colourNear(image, pointOf(graph, 6, 23), red));

    ASSERT_TRUE(graph.curve.highLineY);
    const int lineY = *graph.curve.highLineY;
    EXPECT_EQ(lineY, ChartCurveBuilder::yOf(graph, 30));
    // Left of the crossing at row 20 the line has dashes and gaps.
    int dashes = 0, gaps = 0;
    // The scan ends at row 15, where the curve has reached 27.5, so red found at the height of 30
    // comes from the limit line and not from the curve.
    for (int x = graph.frameRect.left() + 5; x < ChartCurveBuilder::xOf(graph, 15); ++x)
        (image.pixelColor(x, lineY) == red ? dashes : gaps)++;
    EXPECT_GT(dashes, 10);
    EXPECT_GT(gaps, 4);

    // Hiding the limit lines must leave the curve's own colouring alone, so row 36 at 38 stays
    // red.
    f.chart->setShowAlarmLines(false);
    const QImage without = render(*f.chart);
    int redLeft = 0;
    for (int x = graph.frameRect.left() + 5; x < ChartCurveBuilder::xOf(graph, 15); ++x)
        redLeft += without.pixelColor(x, lineY) == red;
    EXPECT_EQ(redLeft, 0);
    EXPECT_TRUE(colourNear(without, pointOf(graph, 36, 38), red));
}

TEST(ChartDrawing, StripesOnlyWithTheGrid) {
    struct Case {
        bool grid, stripes;
        QColor expected;
    };
    const QColor stripe(230, 230, 255), white(255, 255, 255);
    const std::vector<Case> cases = {
        {true, true, stripe}, {true, false, white}, {false, true, white}, {false, false, white}};
    // A flat channel sits in the middle of its axis, far from the second division.
    Fixture f(parsedLog(ChartTestLogs::csv(30, 2, [](int, int) { return std::string("20"); })),
              {900, 600}, ChartState::Grouped);
    const ChartGraph& graph = f.graph(0);
    const ChartAxis& axis = *graph.valueAxis();
    // With four divisions the flat curve in the middle runs half a division above the tested
    // point; with three it would run through it.
    ASSERT_GE(axis.scale.divisions, 4);
    const int pixels = axis.pixelsPerDivision;
    // With 40 pixels a division, this point lies 80 - 20 = 60 above the bottom, halfway up the
    // second division, and the next one 20 above it, halfway up the first.
    const QPoint inStripe(graph.frameRect.left() + pixels / 2,
                          axis.hitRect.bottom() - 2 * pixels + pixels / 2);
    const QPoint betweenStripes(inStripe.x(), inStripe.y() + pixels);
    for (const Case& c : cases) {
        f.chart->setShowGrid(c.grid);
        f.chart->setShowStripes(c.stripes);
        const QImage image = render(*f.chart);
        EXPECT_EQ(image.pixelColor(inStripe), c.expected) << c.grid << c.stripes;
        EXPECT_EQ(image.pixelColor(betweenStripes), white) << c.grid << c.stripes;
    }
}

TEST(ChartDrawing, SingleSampleShowsAMarkerOneThirdAcross) {
    Fixture f(parsedLog(ChartTestLogs::csv(1, 2, [](int, int) { return std::string("21.5"); })),
              {900, 600}, ChartState::Grouped);
    const ChartGraph& graph = f.graph(0);
    const QRect& frame = graph.frameRect;
    ASSERT_GT(frame.width(), 30);
    const QPoint marker(frame.left() + (frame.right() - frame.left()) / 3,
                        (frame.top() + frame.bottom()) / 2);
    const QImage image = render(*f.chart);
    // The grid lines start at its centre; the dot shows around it.
    EXPECT_TRUE(colourNear(image, marker, QColor(5, 60, 128)));
    EXPECT_TRUE(colourNear(image, QPoint((frame.left() + marker.x()) / 2, marker.y()),
                           QColor(160, 160, 160)));
    // Its value is the one label of the value axis, its date and time the one of the row axis.
    const QRect& valueHit = graph.valueAxis()->hitRect;
    // The 12 pixel rows from the middle down must hold the label, while as many rows at the top
    // end must stay blank.
    const int middle = (valueHit.top() + valueHit.bottom()) / 2;
    EXPECT_GT(inkIn(image, QRect(valueHit.left(), middle, valueHit.width() - 5, 12)), 10);
    EXPECT_EQ(inkIn(image, QRect(valueHit.left(), valueHit.top(), valueHit.width() - 5, 12)), 0);
    const QRect& rowHit = graph.rowAxis()->hitRect;
    const int third = rowHit.left() + (rowHit.right() - rowHit.left()) / 3;
    const QRect below(QPoint(rowHit.left() + 2, rowHit.top() + 5),
                      QPoint(rowHit.right() - 10, rowHit.bottom()));
    EXPECT_GT(inkIn(image, QRect(QPoint(third, below.top()), QPoint(third + 60, below.bottom()))),
              20);
    EXPECT_EQ(inkIn(image, QRect(below.topLeft(), QPoint(third - 2, below.bottom()))), 0);
}

TEST(ChartDrawing, AnAxisWithoutDivisionsSaysTheGraphCannotBeShown) {
    for (const int lang : {0, 1}) {
        Fixture f(parsedLog(ChartTestLogs::csv(50, 4,
                                               [](int k, int row) { return fixed(wave(k, row)); })),
                  {900, 420}, ChartState::Grouped, lang);
        const ChartGraph& graph = f.graph(0);
        // Four graphs share a height of 420 pixels, which leaves the value axis no division. The
        // test depends on that, so it stops here if the layout finds room.
        ASSERT_EQ(graph.valueAxis()->scale.divisions, 0);
        const QImage image = render(*f.chart);
        const QRect& frame = graph.frameRect;
        const QRect text(QPoint(frame.left() + 5, frame.bottom() - 30),
                         QPoint(frame.left() + 120, frame.bottom() - 5));
        EXPECT_GT(inkIn(image, text), 60) << lang;
        EXPECT_TRUE(graph.curve.normal.empty());
    }
}

TEST(ChartDrawing, ColumnReductionKeepsThePicture) {
    // Far more rows than pixel columns, with spikes inside the columns.
    Fixture f(parsedLog(ChartTestLogs::csv(6000, 2,
                                           [](int k, int row) {
                                               // row / 40 is a whole-number division, so the wave
                                               // moves only every 40 rows, while the spikes of 6
                                               // come every 97 rows and are one row wide.
                                               const double spike = row % 97 == 0 ? 6 : 0;
                                               return fixed(wave(k, row / 40) + spike);
                                           })),
              {700, 500}, ChartState::Grouped);
    const QImage reduced = render(*f.chart);
    for (int k = 0; k < 2; ++k) {
        ChartGraph& graph = f.graph(k);
        // At most 700 columns hold 6000 rows, more than eight in each, so the bound of four points
        // a column, 2800 in all, shows that rows were left out.
        EXPECT_LT(graph.curve.pointCount, 4 * 700);
        std::vector<QPolygon> all;
        // The curve is built again with a point for each row, clipped to the plot, and put in
        // place of the reduced one. The two pictures must then agree in every pixel.
        ClippedPolyline line(graph.plotRect, &all);
        const LogChannel& channel = f.log().channel(k);
        for (int row = 0; row < channel.count(); ++row) {
            const QPoint p = pointOf(graph, row, channel.sample(row).value.toDouble());
            row == 0 ? line.moveTo(p) : line.lineTo(p);
        }
        graph.curve.normal = ChartCurveBuilder::linesOf(all);
    }
    const QImage everyRow = render(*f.chart);
    EXPECT_EQ(reduced, everyRow);
}

TEST(ChartDrawing, TheWidgetShowsTheDrawingAndFollowsTheFlags) {
    Fixture f(climbingLog(), {700, 450});
    const QImage drawn = render(*f.chart);
    // Images of different formats do not compare equal, so the grab is converted to the format
    // render() uses.
    EXPECT_EQ(f.chart->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    f.chart->setShowGrid(false);
    const QImage withoutGrid = f.chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(withoutGrid, drawn);
    EXPECT_EQ(withoutGrid, render(*f.chart));
}

TEST(ChartDrawing, NoCurrentLogDrawsNothing) {
    Fixture f(climbingLog(), {500, 400});
    f.logs.setCurrent(nullptr);
    const QImage image = render(*f.chart);
    EXPECT_EQ(inkIn(image, image.rect()), 0);
}

} // namespace
