/*
 * Drives a shown chart with made-up mouse, wheel and key events and checks the state, signals and
 * menus that come of them. ShownChart holds the log and the chart, writes signals into news and
 * menu texts into menus, and answers a menu with the item whose id is in choice, so choice has to
 * be set before the click. Event positions are read from the laid-out graphs and hold only for
 * that layout. A few tests skip the events and call the step, splitter or menu functions directly.
 */
#include "chart/ChartInteraction.h"

#include "../DecimalTestText.h"
#include "ChartTestLogs.h"
#include "chart/ChartCursor.h"
#include "chart/ChartSplitter.h"
#include "chart/ChartViewSteps.h"
#include "chart/graphs/ChartCurveBuilder.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using ChartTestLogs::csv;

namespace {

// What the chart's signals told the window, written down.
struct ChartNews {
    int rangeDialogs = 0;
    std::vector<int> rows;
    std::vector<int> toggles;

    // The connections keep the address of this object, so it must stay in place while the chart
    // can still send signals. Each signal is appended in order, which lets a test check the last
    // one or the whole list.
    void listen(ChartView& chart) {
        QObject::connect(&chart, &ChartView::timeRangeDialogWanted, [this] { ++rangeDialogs; });
        QObject::connect(&chart, &ChartView::cursorRowChanged,
                         [this](int row) { rows.push_back(row); });
        QObject::connect(&chart, &ChartView::channelToggleWanted,
                         [this](int channel) { toggles.push_back(channel); });
    }
};

// A shown chart of one log at a fixed size with pinned fonts.
struct ShownChart : ChartTestLogs::Fixture {
    ChartNews news;
    std::vector<QStringList> menus; // the texts of every menu the chart opened
    int choice = 0;                 // the id the next menu returns, 0 for none

    explicit ShownChart(std::unique_ptr<Log> log, int mode = ChartState::Combined,
                        QSize size = {800, 500})
        : Fixture(std::move(log), size, mode) {
        news.listen(*chart);
        chart->show();
        // Stands in for showing the menu, which would wait for a user. The texts are kept even
        // when nothing is chosen. Item ids start at 1, so the default choice of 0 matches no item
        // and the menu counts as dismissed. The function holds this object's address, so a
        // ShownChart must not be moved; rangedChart() hands out a pointer for that reason.
        chart->interaction().setMenuRunner([this](QMenu& menu, QPoint) -> QAction* {
            QStringList texts;
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                texts << action->text();
                if (action->data().toInt() == choice)
                    chosen = action;
            }
            menus.push_back(texts);
            return chosen;
        });
    }

    // A reference into the chart's own state: a test can set a view through it, but has to lay the
    // chart out before it relies on labels or pixel sizes.
    ChartAxisScale& valueScale(int i) { return graph(i).valueAxis()->scale; }

    void rightClick(QPoint at, QPoint moveBy = {}) {
        QTest::mousePress(chart.get(), Qt::RightButton, {}, at);
        // Without a distance no move event is sent at all, so the chart sees a plain click.
        // Otherwise the release comes at the moved point, as at the end of a real drag.
        if (!moveBy.isNull())
            QTest::mouseMove(chart.get(), at + moveBy);
        QTest::mouseRelease(chart.get(), Qt::RightButton, {}, at + moveBy);
    }
    void hover(QPoint at) {
        // Built by hand with no button held and sent straight to the chart, so the result does not
        // depend on where the system's pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(chart->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.get(), &move);
    }
    void wheel(QPoint at, int delta) {
        // The delta goes in as the vertical angle, where 120 is one notch of a common wheel. In
        // these tests a positive delta zooms in and a negative one zooms out.
        QWheelEvent event(QPointF(at), QPointF(chart->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart.get(), &event);
    }
    void doubleClick(QPoint at) {
        QTest::mouseDClick(chart.get(), Qt::LeftButton, {}, at);
        // The release ends the press that belongs to the double-click, and the event loop then
        // runs once so that anything queued by it is done before the test looks.
        QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Log> log(int rows, int channels,
                         const std::function<std::string(int, int)>& value) {
    return parsedLog(csv(rows, channels, value));
}

// A sawtooth of 21 rows: channel 0 has 20.0 at row 0, 40.0 at row 20 and 20.1 at row 21, where the
// whole part starts again and the decimal follows row % 10. Each further channel lies 1 higher.
std::unique_ptr<Log> rampLog(int rows = 60, int channels = 2) {
    return log(rows, channels, [](int k, int row) {
        return std::to_string(20 + k + row % 21) + "." + std::to_string(row % 10);
    });
}

QPoint valueAxisPoint(const ChartGraph& graph) {
    return graph.valueAxis()->hitRect.center();
}

// The row the cursor takes for a click at column x: the first of the rows the column covers,
// when all of them hold the same value.
int firstRowOfColumn(const ChartGraph& graph, int x) {
    const ChartAxisScale& rows = graph.rowAxis()->scale;
    const QRect& frame = graph.frameRect;
    const double span = rows.divisions * rows.step.toDouble();
    // Adding 0.5 before cutting the fraction rounds to the nearest row, and the 0.1 moves the
    // point slightly left of the pixel. With a frame 500 wide over 2000 rows from 0, column 250
    // gives 249.9 / 500 * 2000 + 0.5 = 1000.1, so row 1000, and column 251 gives row 1004.
    return int(std::trunc((x - frame.left() - 0.1) / (frame.right() - frame.left()) * span + 0.5) +
               std::trunc(rows.origin.toDouble()));
}

// ---- Cursor click

constexpr int kSpikeRow = 1002;

std::unique_ptr<Log> spikeLog() {
    // Flat at 20 but for a single 30 in channel 0. The 2000 rows are far more than an 800 pixel
    // chart has columns, so one column covers several rows and the click has to choose among them.
    return log(2000, 2, [](int k, int row) { return row == kSpikeRow && k == 0 ? "30" : "20"; });
}

TEST(ChartInteraction, ClickPicksTheRowNearestToTheClickedValue) {
    ShownChart c(spikeLog());
    const ChartGraph& g = c.graph(0);
    const int x = ChartCurveBuilder::xOf(g, kSpikeRow - 1);
    const int first = firstRowOfColumn(g, x);
    // These two checks pin down the layout the test needs, with the column starting before the
    // spike and the next one not. If another width or font moved the rows, the test would stop
    // here instead of failing in the cases below.
    ASSERT_LT(first, kSpikeRow);
    ASSERT_GE(firstRowOfColumn(g, x + 1), kSpikeRow) << "the spike lies in the clicked column";
    struct Case {
        double value;
        int row;
    };
    // At 20 every row of the column ties and the earliest wins; at 30 the spike does.
    const std::vector<Case> cases = {{30, kSpikeRow}, {20, first}, {29, kSpikeRow}, {21, first}};
    // The values 29 and 21 match no sample, so the distance decides: 29 is 1 away from the spike
    // and 9 from the flat rows, while 21 is 1 away from the flat rows and 9 from the spike.
    for (const Case& k : cases) {
        QTest::mouseClick(c.chart.get(), Qt::LeftButton, {},
                          QPoint(x, ChartCurveBuilder::yOf(g, k.value)));
        EXPECT_EQ(c.chart->state().cursorRow, k.row) << k.value;
        EXPECT_EQ(c.news.rows.back(), k.row);
    }
    EXPECT_TRUE(c.chart->state().cursorShown);
}

// Four grouped graphs over the statistics range 5 .. 40.
std::unique_ptr<ShownChart> rangedChart() {
    auto c = std::make_unique<ShownChart>(rampLog(60, 4), ChartState::Grouped);
    c->log().setRangeStart(5);
    c->log().setRangeEnd(40);
    // The range is set on the log first and the graphs are then rebuilt from it, so that the frame
    // runs from row 5 at its left edge to row 40 at its right.
    c->chart->buildGraphs(true);
    return c;
}

TEST(ChartInteraction, FrameEdgesCountAsInside) {
    // The corners come from a chart that is dropped at once. Each case builds another from the
    // same log and size, so the layout agrees, and starts with no cursor shown, which the outside
    // cases depend on.
    const QRect frame = rangedChart()->graph(1).frameRect;
    struct Case {
        QPoint point;
        bool inside;
        int row; // when inside
    };
    const std::vector<Case> cases = {
        {frame.bottomLeft(), true, 5},
        {frame.topLeft(), true, 5},
        {frame.topRight(), true, 40},
        {frame.bottomRight(), true, 40},
        {frame.topLeft() + QPoint(-1, 0), false, 0},
        {frame.topLeft() + QPoint(0, -1), false, 0},
        {frame.bottomRight() + QPoint(1, 0), false, 0},
    };
    for (const Case& k : cases) {
        const auto c = rangedChart();
        QTest::mouseClick(c->chart.get(), Qt::LeftButton, {}, k.point);
        EXPECT_EQ(c->chart->state().cursorShown, k.inside) << k.point.x() << "," << k.point.y();
        if (k.inside) {
            EXPECT_EQ(c->chart->state().currentGraph, 1);
            // Comparing the whole list also checks that one click reports its row exactly once.
            EXPECT_EQ(c->news.rows, std::vector<int>{k.row});
        } else {
            EXPECT_TRUE(c->news.rows.empty());
        }
    }
}

TEST(ChartInteraction, CursorLinesFollowTheMode) {
    for (int mode : {ChartState::Combined, ChartState::Grouped}) {
        ShownChart c(rampLog(60, 4), mode);
        EXPECT_TRUE(ChartCursor::lines(c.state(), &c.log()).empty())
            << "no cursor before the first click";
        QTest::mouseClick(c.chart.get(), Qt::LeftButton, {}, c.graph(0).frameRect.center());
        const auto lines = ChartCursor::lines(c.state(), &c.log());
        // Combined: one vertical line and a horizontal one per graph; grouped: two per graph.
        EXPECT_EQ(lines.size(), mode == ChartState::Combined ? 5u : 8u);
        for (const QLine& line : lines)
            EXPECT_TRUE(line.x1() == line.x2() || line.y1() == line.y2());
    }
}

// Counts along a vertical line only: x is taken from its first point and y must run downwards, or
// the loop finds nothing. The grab is of the widget itself, so it includes the cursor drawn over
// the picture.
int cursorBluePixels(ChartView& chart, const QLine& line) {
    const QImage image = chart.grab().toImage();
    int count = 0;
    for (int y = line.y1(); y <= line.y2(); ++y)
        count += image.pixelColor(line.x1(), y) == QColor(0, 0, 255);
    return count;
}

TEST(ChartInteraction, CursorIsDrawnDottedOverThePicture) {
    ShownChart c(rampLog(60), ChartState::Combined);
    const QRect frame = c.graph(0).frameRect;
    const int x = frame.left() + frame.width() / 3;
    const QLine column(x, frame.top(), x, frame.bottom());
    // No pixel of this column may be blue before the click, so that the blue counted later can
    // only come from the cursor.
    EXPECT_EQ(cursorBluePixels(*c.chart, column), 0);
    QTest::mouseClick(c.chart.get(), Qt::LeftButton, {}, QPoint(x, frame.center().y()));
    const QLine vertical = ChartCursor::lines(c.state(), &c.log()).front();
    ASSERT_EQ(vertical.x1(), vertical.x2());
    // For a frame 300 pixels high the count must be above 299 / 4 = 74 and below 300: enough for a
    // dotted line, too few for a solid one.
    const int blue = cursorBluePixels(*c.chart, vertical);
    // Every other pixel or so of a dotted line; the grid and the curve cross it in places.
    EXPECT_GT(blue, (frame.height() - 1) / 4);
    EXPECT_LT(blue, frame.height());
}

// ---- Keys

TEST(ChartInteraction, ArrowKeysWrapAtTheEndsOfTheRange) {
    ShownChart c(rampLog(60));
    c.log().setRangeStart(5);
    c.log().setRangeEnd(30);
    c.chart->buildGraphs(true);
    // Sent before any click, while the state still has no cursor to move.
    QTest::keyClick(c.chart.get(), Qt::Key_Right);
    EXPECT_TRUE(c.news.rows.empty()) << "keys do nothing before the cursor is shown";
    QTest::mouseClick(c.chart.get(), Qt::LeftButton, {}, c.graph(0).frameRect.center());
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    const std::vector<Case> cases = {
        {5, Qt::Key_Left, 30},  {5, Qt::Key_Up, 30},     {30, Qt::Key_Right, 5},
        {30, Qt::Key_Down, 5},  {17, Qt::Key_Right, 18}, {17, Qt::Key_Down, 18},
        {17, Qt::Key_Left, 16}, {6, Qt::Key_Up, 5},
    };
    // Left and Up go one row back, Right and Down one row on, and a step past 5 or 30 comes out at
    // the other end. The row is set directly before each key, so the cases do not depend on each
    // other.
    for (const Case& k : cases) {
        c.chart->setCursorRow(k.from);
        QTest::keyClick(c.chart.get(), k.key);
        EXPECT_EQ(c.chart->state().cursorRow, k.to) << k.from << " " << k.key;
        EXPECT_EQ(c.news.rows.back(), k.to);
    }
    // Setting a row does not wrap as the keys do: 99 ends at 30, the nearest row of the range.
    c.chart->setCursorRow(99);
    EXPECT_EQ(c.chart->state().cursorRow, 30) << "kept inside the range";
    // New rows of a live log keep the cursor where it is; a rebuild starts it at the range.
    c.chart->setCursorRow(17);
    c.chart->buildGraphs(false);
    EXPECT_EQ(c.chart->state().cursorRow, 17);
    c.chart->buildGraphs(true);
    EXPECT_EQ(c.chart->state().cursorRow, 5);
}

// ---- Wheel

TEST(ChartInteraction, WheelZoomsAroundThePointer) {
    struct Case {
        bool atBottom;
        int delta;
        int minimumMoves; // in tenths of the axis length: -1, 0 or 1
        int maximumMoves;
    };
    // The end of the axis under the pointer stays and the other end moves by a tenth of the axis
    // length. For an axis of 5 divisions of 5 showing 20 to 45, a tenth is 2.5: zooming out at the
    // bottom gives 20 to 47.5, and zooming in there gives 20 to 42.5.
    const std::vector<Case> cases = {
        {true, -120, 0, 1}, {true, 120, 0, -1}, {false, -120, -1, 0}, {false, 120, 1, 0}};
    for (const Case& k : cases) {
        ShownChart c(rampLog(60), ChartState::Grouped);
        const ChartGraph& g = c.graph(0);
        // A copy, because the wheel changes the scale in place and the expected ends are worked
        // out from the old one.
        const ChartAxisScale before = c.valueScale(0);
        const DecimalValue tenth = DecimalValue(before.divisions) * before.step / DecimalValue(10);
        const QPoint at(valueAxisPoint(g).x(),
                        k.atBottom ? g.frameRect.bottom() : g.frameRect.top());
        c.wheel(at, k.delta);
        EXPECT_EQ(c.valueScale(0).viewMinimum,
                  before.viewMinimum + DecimalValue(k.minimumMoves) * tenth);
        EXPECT_EQ(c.valueScale(0).viewMaximum,
                  before.viewMaximum + DecimalValue(k.maximumMoves) * tenth);
    }
}

TEST(ChartInteraction, WheelDoesNotZoomInBelowTheMinimumSpan) {
    ShownChart c(log(60, 2, [](int, int) { return std::string("20"); }), ChartState::Grouped);
    const QPoint at = valueAxisPoint(c.graph(0));
    // A flat channel already starts at the smallest span, 19.5 to 20.5, so one more notch inwards
    // must leave both ends alone. The check makes sure that the wheel really starts from there.
    ASSERT_EQ(c.valueScale(0).viewMaximum - c.valueScale(0).viewMinimum, 1);
    c.wheel(at, 120);
    EXPECT_EQ(c.valueScale(0).viewMinimum, DecimalTestText::d("19.5"));
    EXPECT_EQ(c.valueScale(0).viewMaximum, DecimalTestText::d("20.5"));
    c.wheel(at, -120);
    EXPECT_GT(c.valueScale(0).viewMaximum - c.valueScale(0).viewMinimum, 1) << "zooming out works";
}

TEST(ChartInteraction, CombinedGraphsZoomTogether) {
    ShownChart c(rampLog(60), ChartState::Combined);
    // Only the first graph's axis gets the wheel, yet the second must end up with the same view,
    // since combined graphs are read against one scale.
    c.wheel(QPoint(valueAxisPoint(c.graph(0)).x(), c.graph(0).frameRect.top()), -120);
    EXPECT_EQ(c.valueScale(1).viewMinimum, c.valueScale(0).viewMinimum);
    EXPECT_EQ(c.valueScale(1).viewMaximum, c.valueScale(0).viewMaximum);
}

// ---- Value-axis drag

TEST(ChartInteraction, RightDragPansInWholeDivisions) {
    struct Case {
        QPoint drag; // in divisions of the row and the value axis, plus extra pixels
        int extra;
        int rowSteps;   // the row view moves by so many steps
        int valueSteps; // the value view likewise
    };
    // The picture follows the pointer: dragging down one division raises the value view by one
    // step, and dragging right one division takes the row view one step back. With an extra of -1
    // the drag is one pixel short of a division and moves nothing. The last case moves both axes
    // in a single drag.
    const std::vector<Case> cases = {
        {{0, 1}, 0, 0, 1},  {{0, -1}, 0, 0, -1}, {{0, 1}, -1, 0, 0},
        {{1, 0}, 0, -1, 0}, {{-1, 0}, 0, 1, 0},  {{1, 1}, 0, -1, 1},
    };
    for (const Case& k : cases) {
        ShownChart c(rampLog(600), ChartState::Grouped);
        ChartAxisScale& rows = c.graph(0).rowAxis()->scale;
        // A view in the middle of the 600 rows leaves room to move both ways. It has to be laid
        // out again before pixelsPerDivision and step are read, as both depend on the view.
        rows.viewMinimum = 200;
        rows.viewMaximum = 400;
        c.chart->layoutGraph(0);
        const ChartAxis& value = *c.graph(0).valueAxis();
        const ChartAxis& row = *c.graph(0).rowAxis();
        // Copies of the scales before the drag; value and row are references and show the state
        // after it.
        const ChartAxisScale valueBefore = value.scale, rowBefore = row.scale;
        const QPoint at = valueAxisPoint(c.graph(0));
        const QPoint to = at + QPoint(k.drag.x() * row.pixelsPerDivision + k.extra,
                                      k.drag.y() * value.pixelsPerDivision + k.extra);
        QTest::mousePress(c.chart.get(), Qt::RightButton, {}, at);
        EXPECT_TRUE(c.chart->interaction().axisDragActive());
        QTest::mouseMove(c.chart.get(), to);
        QTest::mouseRelease(c.chart.get(), Qt::RightButton, {}, to);
        EXPECT_EQ(value.scale.viewMinimum,
                  valueBefore.viewMinimum + DecimalValue(k.valueSteps) * valueBefore.step);
        EXPECT_EQ(value.scale.viewMaximum,
                  valueBefore.viewMaximum + DecimalValue(k.valueSteps) * valueBefore.step);
        EXPECT_EQ(row.scale.viewMinimum,
                  rowBefore.viewMinimum + DecimalValue(k.rowSteps) * rowBefore.step);
        // A right press on an axis starts a drag, and its release must not open a menu, not even
        // when the drag was too short to move a view.
        EXPECT_TRUE(c.menus.empty());
        EXPECT_FALSE(c.chart->interaction().axisDragActive());
    }
}

TEST(ChartInteraction, ShiftsStopAtTheLimits) {
    struct Case {
        int minimum, maximum, step, lower, upper;
        bool up;
        int newMinimum, newMaximum;
        bool moved;
    };
    // A step that fits moves both ends: 10 to 95 goes up by 5 to 15 to 100. One that does not fit
    // takes only the leading end to the limit: 10 to 97 would reach 102, so it becomes 10 to 100,
    // and 3 to 20 going down becomes 0 to 20. With that end already at its limit nothing changes
    // and the result is false.
    const std::vector<Case> cases = {
        {10, 20, 5, 0, 100, true, 15, 25, true},    {10, 20, 5, 0, 100, false, 5, 15, true},
        {10, 97, 5, 0, 100, true, 10, 100, true},   {3, 20, 5, 0, 100, false, 0, 20, true},
        {10, 100, 5, 0, 100, true, 10, 100, false}, {0, 20, 5, 0, 100, false, 0, 20, false},
        {10, 95, 5, 0, 100, true, 15, 100, true},
    };
    for (const Case& k : cases) {
        ChartAxisScale s;
        s.viewMinimum = k.minimum;
        s.viewMaximum = k.maximum;
        s.step = k.step;
        s.lowerLimit = k.lower;
        s.upperLimit = k.upper;
        const bool moved = k.up ? ChartViewSteps::shiftUp(s) : ChartViewSteps::shiftDown(s);
        EXPECT_EQ(moved, k.moved) << k.minimum << ".." << k.maximum;
        EXPECT_EQ(s.viewMinimum, k.newMinimum) << k.minimum << ".." << k.maximum;
        EXPECT_EQ(s.viewMaximum, k.newMaximum) << k.minimum << ".." << k.maximum;
    }
}

// ---- Context menus

TEST(ChartInteraction, RightReleaseOpensAMenuOnlyWithoutMovement) {
    enum Where { Frame, ValueAxis, Outside };
    struct Case {
        int hidden; // graph to hide, -1 none
        Where where;
        QPoint moveBy;
        QStringList menu; // empty: no menu
    };
    const QStringList all = {"Close Temp", "Close Humid", "Zoom All"};
    const std::vector<Case> cases = {
        {-1, Frame, {}, all},
        {-1, Frame, {3, 0}, all}, // no axis drag: a moved press still opens the menu
        {1, Frame, {}, {"Close Temp", "Open Humid", "Zoom All"}},
        {-1, ValueAxis, {}, {}}, // every graph shown: nothing to open
        {-1, Outside, {}, {}},
        {1, ValueAxis, {}, {"Open Humid"}},
        {1, ValueAxis, {0, 1}, {}}, // moved a pixel: no axis moved, still no menu
        {1, Outside, {}, {"Open Humid"}},
    };
    for (const Case& k : cases) {
        ShownChart c(rampLog(60), ChartState::Grouped);
        // The log's mark and the chart's graph are set separately, so both are changed here to
        // agree. The point to click is taken afterwards, from the layout with the graph hidden.
        if (k.hidden >= 0) {
            c.log().setShown(k.hidden, false);
            c.chart->hideGraph(k.hidden);
        }
        const QPoint at = k.where == Frame       ? c.graph(0).frameRect.center()
                          : k.where == ValueAxis ? valueAxisPoint(c.graph(0))
                                                 : QPoint(1, 1);
        c.rightClick(at, k.moveBy);
        if (k.menu.isEmpty())
            EXPECT_TRUE(c.menus.empty()) << k.where << " " << k.hidden;
        else
            EXPECT_EQ(c.menus, std::vector<QStringList>{k.menu}) << k.where << " " << k.hidden;
    }
}

TEST(ChartInteraction, MenusSpeakTheChartLanguage) {
    ShownChart c(rampLog(60), ChartState::Grouped);
    c.chart->setLanguage(1);
    c.log().setShown(1, false);
    c.chart->hideGraph(1);
    const QString temp = c.graph(0).title, humid = c.graph(1).title;
    std::unique_ptr<QMenu> onGraph =
        c.chart->interaction().contextMenu(c.graph(0).frameRect.center());
    ASSERT_TRUE(onGraph);
    QStringList texts;
    std::vector<int> ids;
    for (QAction* a : onGraph->actions()) {
        texts << a->text();
        ids.push_back(a->data().toInt());
    }
    EXPECT_EQ(texts, QStringList({"关闭 " + temp, "打开 " + humid, "显示完整曲线"}));
    // An id is the graph's index plus 1, and Zoom All takes the number after the last graph, here
    // 3. Off the graphs the only item still has id 2, because the id follows the graph and not the
    // place in the menu.
    EXPECT_EQ(ids, std::vector<int>({1, 2, 3}));
    std::unique_ptr<QMenu> off = c.chart->interaction().contextMenu(QPoint(1, 1));
    ASSERT_TRUE(off);
    ASSERT_EQ(off->actions().size(), 1);
    EXPECT_EQ(off->actions()[0]->text(), "打开 " + humid);
    EXPECT_EQ(off->actions()[0]->data().toInt(), 2);
}

TEST(ChartInteraction, MenuChoices) {
    { // A graph item toggles its channel on the main window.
        ShownChart c(rampLog(60), ChartState::Grouped);
        c.choice = 2;
        c.rightClick(c.graph(0).frameRect.center());
        EXPECT_EQ(c.news.toggles, std::vector<int>{1});
    }
    { // Zoom All gives the graph under the menu its full ranges back.
        ShownChart c(rampLog(600), ChartState::Grouped);
        c.wheel(valueAxisPoint(c.graph(1)), -120);
        // The row view is changed as well, so that the test sees Zoom All put both axes back and
        // not only the one the wheel moved.
        c.graph(1).rowAxis()->scale.viewMinimum = 100;
        ASSERT_NE(c.valueScale(1).viewMaximum, c.graph(1).valueAxis()->fullMaximum);
        c.choice = 3;
        c.rightClick(c.graph(1).frameRect.center());
        EXPECT_EQ(c.valueScale(1).viewMinimum, c.graph(1).valueAxis()->fullMinimum);
        EXPECT_EQ(c.valueScale(1).viewMaximum, c.graph(1).valueAxis()->fullMaximum);
        EXPECT_EQ(c.graph(1).rowAxis()->scale.viewMinimum, 0);
        EXPECT_TRUE(c.news.toggles.empty());
    }
    { // Opening a hidden graph off the graphs shows it and has its channel marked shown.
        ShownChart c(rampLog(60), ChartState::Grouped);
        c.log().setShown(1, false);
        c.chart->hideGraph(1);
        c.choice = 2;
        c.rightClick(QPoint(1, 1));
        EXPECT_TRUE(c.graph(1).visible);
        EXPECT_EQ(c.news.toggles, std::vector<int>{1});
    }
    { // A dismissed menu does nothing.
        ShownChart c(rampLog(60), ChartState::Grouped);
        // The choice is still 0, so the menu opens, returns no action and must lead to no toggle.
        c.rightClick(c.graph(0).frameRect.center());
        ASSERT_EQ(c.menus.size(), 1u);
        EXPECT_TRUE(c.news.toggles.empty());
    }
}

// ---- Splitters

TEST(ChartInteraction, SplitterDragSharesTheHeight) {
    struct Case {
        int graphs;
        int splitter;
        int toY;
        std::vector<int> shares;
    };
    // Area 0..500: the splitter stays 100 pixels inside it.
    const std::vector<Case> cases = {
        {2, 0, -50, {200, 800}}, {2, 0, 100, {200, 800}},          {2, 0, 250, {500, 500}},
        {2, 0, 900, {800, 200}}, {4, 2, 50, {100, 100, 100, 800}},
    };
    // Shares are thousandths of the height. The pointer is kept within 100 to 400 of the 500
    // pixels, so a drag to 900 counts as 400 and gives 400 * 1000 / 500 = 800 above and 200 below.
    // In the four-graph case the 200 above would leave 66 for each of three graphs, and each is
    // raised to 100.
    for (const Case& k : cases) {
        ShownChart c(rampLog(60, k.graphs), ChartState::Grouped);
        const QPoint band = c.graph(k.splitter).splitterBand.center();
        QTest::mousePress(c.chart.get(), Qt::LeftButton, {}, band);
        EXPECT_TRUE(c.chart->interaction().splitterDragActive());
        EXPECT_FALSE(c.chart->state().cursorShown) << "a splitter press picks no row";
        QTest::mouseMove(c.chart.get(), QPoint(band.x(), k.toY));
        QTest::mouseRelease(c.chart.get(), Qt::LeftButton, {}, QPoint(band.x(), k.toY));
        EXPECT_FALSE(c.chart->interaction().splitterDragActive());
        std::vector<int> shares;
        shares.reserve(size_t(k.graphs));
        for (int i = 0; i < k.graphs; ++i)
            shares.push_back(c.graph(i).heightShare);
        EXPECT_EQ(shares, k.shares) << k.toY;
    }
}

TEST(ChartInteraction, SplitterSharesKeepTheirBounds) {
    struct Case {
        std::vector<int> shares;
        int k, above;
        std::vector<int> expected;
    };
    // In the cases that have a splitter the last graph gets 1000 less the height above: 700 for
    // 300, 950 for 50. Graphs between the splitter and the last one divide that space, as in 200 /
    // 3 = 66 for the fourth case. The shares therefore need not add up to 1000, as 800 + 66 + 66 +
    // 200 shows.
    const std::vector<Case> cases = {
        {{500, 500}, 0, 300, {300, 700}},
        {{333, 333, 333}, 1, 100, {100, 100, 900}}, // at least 100 above
        {{300, 690, 10}, 0, 50, {100, 900, 950}},   // at most 900 below
        {{250, 250, 250, 250}, 0, 800, {800, 66, 66, 200}},
        {{600, 400}, 1, 500, {600, 400}}, // the last graph has no splitter
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartSplitter::dragShares(c.shares, c.k, c.above), c.expected) << c.above;
}

TEST(ChartInteraction, HoverHighlightsASplitter) {
    ShownChart c(rampLog(60, 4), ChartState::Grouped);
    // Hiding the fourth graph makes the third the last one shown, and its band has nothing below
    // it to share height with.
    c.chart->hideGraph(3);
    struct Case {
        QPoint at;
        std::vector<bool> highlighted;
        bool sizing;
    };
    const std::vector<Case> cases = {
        {c.graph(1).splitterBand.center(), {false, true, false, false}, true},
        {c.graph(0).splitterBand.center(), {true, false, false, false}, true},
        {c.graph(2).splitterBand.center(), {false, false, false, false}, false}, // last shown
        {c.graph(0).frameRect.center(), {false, false, false, false}, false},
    };
    for (const Case& k : cases) {
        // All cases run on one chart, so each also checks that the highlight and the pointer shape
        // of the case before are taken back.
        c.hover(k.at);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.graph(i).splitterHighlighted, k.highlighted[size_t(i)]) << i;
        EXPECT_EQ(c.chart->cursor().shape() == Qt::SizeVerCursor, k.sizing);
    }
    // A widget has the focus only while its window is active, so the window is made active and the
    // focus cleared first. Then only the move itself can have given it back.
    QApplication::setActiveWindow(c.chart.get());
    c.chart->clearFocus();
    c.hover(c.graph(0).frameRect.center());
    EXPECT_TRUE(c.chart->hasFocus()) << "a move over the chart takes the keyboard focus";
}

// ---- Double-clicks

TEST(ChartInteraction, DoubleClicks) {
    { // On the row axis: one range dialog, also for combined graphs sharing the axis.
        ShownChart c(rampLog(60), ChartState::Combined);
        // Combined graphs share this axis, so a dialog asked for once per graph would show up here
        // as a count of 2.
        c.doubleClick(c.graph(0).rowAxis()->hitRect.center());
        EXPECT_EQ(c.news.rangeDialogs, 1);
        c.doubleClick(c.graph(0).frameRect.center());
        EXPECT_EQ(c.news.rangeDialogs, 1) << "not on the plot";
    }
    { // On a value axis: its full range again.
        ShownChart c(rampLog(60), ChartState::Grouped);
        const QPoint at = valueAxisPoint(c.graph(1));
        // Zooms away from the full range first, and the check after it makes sure of that;
        // otherwise a double-click that did nothing would pass as well.
        c.wheel(at, -120);
        ASSERT_NE(c.valueScale(1).viewMinimum, c.graph(1).valueAxis()->fullMinimum);
        c.doubleClick(at);
        EXPECT_EQ(c.valueScale(1).viewMinimum, c.graph(1).valueAxis()->fullMinimum);
        EXPECT_EQ(c.valueScale(1).viewMaximum, c.graph(1).valueAxis()->fullMaximum);
        EXPECT_EQ(c.news.rangeDialogs, 0);
    }
}

// Stacked graphs keep their plots' left edges and cursor lines in line after any layout of
// one of them: every value axis takes the widest labels of all.
TEST(ChartInteraction, LayoutOfOneGraphKeepsTheValueLabelsInLine) {
    enum class Action { DoubleClick, ZoomAll, Pan };
    for (Action action : {Action::DoubleClick, Action::ZoomAll, Action::Pan}) {
        // The height of 1000 gives each of the four graphs more room than the usual 500, and the
        // label width before any change is kept as the one to come back to.
        ShownChart c(rampLog(60, 4), ChartState::Grouped, QSize(800, 1000));
        const int unzoomedWidth = c.graph(0).valueAxis()->labelWidth;
        // Far below the data, the first graph's labels are wider than any other's.
        c.valueScale(0).viewMinimum = -150;
        c.valueScale(0).viewMaximum = -100;
        // All graphs are laid out here, so the wide labels of the first one set the width for the
        // others. The check on movedWidth makes sure there is a wider layout to return from.
        c.chart->layoutChart();
        const int movedWidth = c.graph(0).valueAxis()->labelWidth;
        ASSERT_GT(movedWidth, unzoomedWidth);
        if (action == Action::DoubleClick) {
            c.doubleClick(valueAxisPoint(c.graph(0)));
        } else if (action == Action::ZoomAll) {
            // Zoom All has the id after the last graph's, 5 for the four graphs here.
            c.choice = c.chart->state().graphs.count() + 1;
            c.rightClick(c.graph(0).frameRect.center());
            ASSERT_EQ(c.menus.size(), 1u);
        } else {
            // Stands in for a pan by setting the view back among the data and laying out this one
            // graph alone.
            c.valueScale(0).viewMinimum = 20;
            c.valueScale(0).viewMaximum = 40;
            c.chart->layoutGraph(0);
        }
        const ChartGraph& first = c.graph(0);
        // The width must shrink back once the wide labels are gone, and the other graphs have to
        // follow although only the first was acted on. If they kept the old width, their plots and
        // cursor points would stand further right than the first one's.
        EXPECT_EQ(first.valueAxis()->labelWidth, unzoomedWidth) << int(action);
        for (int i = 1; i < c.chart->state().graphs.count(); ++i) {
            const ChartGraph& graph = c.graph(i);
            EXPECT_EQ(graph.valueAxis()->labelWidth, first.valueAxis()->labelWidth)
                << int(action) << " graph " << i;
            EXPECT_EQ(graph.plotRect.left(), first.plotRect.left()) << int(action) << " " << i;
            EXPECT_EQ(graph.frameRect.left(), first.frameRect.left()) << int(action) << " " << i;
            EXPECT_EQ(graph.cursorPoint.x(), first.cursorPoint.x()) << int(action) << " " << i;
        }
    }
}

} // namespace
