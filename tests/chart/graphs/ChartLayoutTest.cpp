/*
 * Checks how a chart turns a log into graphs with axis limits, tick divisions and pixel
 * rectangles. Fixture takes a parsed log, a size and a mode, lays the chart out, and the tests
 * read the result from the chart's state; two tests work on bare graphs or a bare state instead.
 * Expected rectangles are computed from the label and title sizes measured by the layout itself,
 * so they do not depend on the font. In combined mode the graphs share one plot and one value
 * range, while in grouped mode each has its own band. Values written straight into a graph take
 * effect only after layoutChart().
 */
#include "chart/graphs/ChartLayout.h"

#include "../ChartTestLogs.h"

#include <gtest/gtest.h>
#include <vector>

using ChartTestLogs::Fixture;

namespace {

// A cell that can be worked out again from channel and row: channel 1, row 12 gives 20 + 1 + 5 and
// the decimal 2, so "26.2". The row label test relies on this.
std::string ramp(int k, int row) {
    return std::to_string(20 + k + row % 7) + "." + std::to_string(row % 10);
}

std::unique_ptr<Log> rampLog(int rows = 60, int channels = 2) {
    return parsedLog(ChartTestLogs::csv(rows, channels, ramp));
}

// Lists hidden graphs too, in index order.
std::vector<int> shares(const ChartGraphs& graphs) {
    std::vector<int> out;
    out.reserve(size_t(graphs.count()));
    for (int i = 0; i < graphs.count(); ++i)
        out.push_back(graphs[i].heightShare);
    return out;
}

// Shares are thousandths of the height, and each add deals them out anew for the graphs already
// there. They need not sum to 1000: three graphs give 999, four give 997 with the odd 250 on the
// last.
TEST(ChartLayout, AddGraphSplitsTheHeightEvenly) {
    ChartGraphs graphs;
    const std::vector<std::vector<int>> expected = {
        {1000}, {500, 500}, {333, 333, 333}, {249, 249, 249, 250}};
    for (size_t n = 0; n < expected.size(); ++n) {
        ChartGraph* graph = graphs.add("g", ChartGraph::ValueAxisBit | ChartGraph::RowAxisBit);
        EXPECT_EQ(graph->channel, int(n));
        EXPECT_EQ(graph->position, int(n));
        // Placeholder titles; a chart built from a log replaces them with the channel's quantity
        // and unit.
        EXPECT_EQ(graph->valueAxis()->title, QStringList{"Value"});
        EXPECT_EQ(graph->rowAxis()->title, QStringList{"Index"});
        EXPECT_EQ(shares(graphs), expected[n]);
    }
    EXPECT_EQ(graphs.firstVisible(), 0);
}

TEST(ChartLayout, HideAndShowRenumberTheVisibleGraphs) {
    Fixture f(rampLog(60, 4));
    ChartView& chart = *f.chart;
    const ChartGraphs& graphs = chart.state().graphs;
    ASSERT_EQ(graphs.count(), 4);
    struct Step {
        bool hide;
        int index;
        std::vector<int> positions; // -1: hidden
        int share;
        int firstVisible;
    };
    // The steps build on each other. Hiding graph 1 moves graphs 2 and 3 up to positions 1 and 2,
    // with 1000 / 3 = 333 each. Hiding 0 twice, or an index of 9, changes nothing more. Showing
    // graph 1 again puts it ahead of graph 2, so positions follow the index and not the order of
    // showing. With all hidden, firstVisible() is -1.
    const std::vector<Step> steps = {
        {true, 1, {0, -1, 1, 2}, 333, 0},    {true, 0, {-1, -1, 0, 1}, 500, 2},
        {true, 0, {-1, -1, 0, 1}, 500, 2},   {true, 9, {-1, -1, 0, 1}, 500, 2},
        {false, 1, {-1, 0, 1, 2}, 333, 1},   {true, 1, {-1, -1, 0, 1}, 500, 2},
        {true, 2, {-1, -1, -1, 0}, 1000, 3}, {true, 3, {-1, -1, -1, -1}, 1000, -1},
        {false, 0, {0, -1, -1, -1}, 1000, 0}};
    for (const Step& step : steps) {
        step.hide ? chart.hideGraph(step.index) : chart.showGraph(step.index);
        for (int i = 0; i < 4; ++i) {
            const ChartGraph& graph = graphs[i];
            EXPECT_EQ(graph.visible, step.positions[i] >= 0) << i;
            // Position and share are compared for visible graphs only, so the 1000 in the step
            // that hides the last graph is not checked.
            if (graph.visible) {
                EXPECT_EQ(graph.position, step.positions[i]) << i;
                EXPECT_EQ(graph.heightShare, step.share) << i;
            }
        }
        EXPECT_EQ(graphs.firstVisible(), step.firstVisible);
    }
}

// Channel 0 is 20 in each row, and channel 1 is 30.5 plus the row number. Rows 5 to 30 therefore
// give it 35.5 to 60.5, where the whole log would give 30.5 to 69.5.
TEST(ChartLayout, BuildGivesTitlesLimitsAndRanges) {
    auto log = parsedLog(ChartTestLogs::csv(40, 2, [](int k, int row) {
        return k == 0 ? std::string("20") : std::to_string(30 + row) + ".5";
    }));
    // Set before the log moves into the fixture, so that the first build already sees the range.
    log->setRangeStart(5);
    log->setRangeEnd(30);
    // Grouped: combining would give both value axes one view.
    Fixture f(std::move(log), {800, 500}, ChartState::Grouped);
    const ChartAxis& flat = *f.graph(0).valueAxis();
    EXPECT_EQ(flat.title, QStringList{"Temp[C]"});
    EXPECT_EQ(f.graph(0).rowAxis()->title, QStringList{"Logged Data and Time"});
    // All 20: widened by half the minimum step either way.
    EXPECT_EQ(flat.scale.viewMinimum, DecimalValue::parseLatin1("19.5"));
    EXPECT_EQ(flat.scale.viewMaximum, DecimalValue::parseLatin1("20.5"));
    EXPECT_EQ(flat.fullMinimum, DecimalValue::parseLatin1("19.5"));
    EXPECT_EQ(flat.fullMaximum, DecimalValue::parseLatin1("20.5"));
    // These limits come from the unit, not from the samples: they bound how far the axis may go,
    // while the view follows the data.
    EXPECT_EQ(flat.scale.lowerLimit, -200);
    EXPECT_EQ(flat.scale.upperLimit, 200);
    const ChartAxis& humidity = *f.graph(1).valueAxis();
    EXPECT_EQ(humidity.title, QStringList{"Humid[%]"});
    EXPECT_EQ(humidity.scale.lowerLimit, 0);
    EXPECT_EQ(humidity.scale.upperLimit, 100);
    // Statistics over rows 5 .. 30 only.
    EXPECT_EQ(humidity.fullMinimum, DecimalValue::parseLatin1("35.5"));
    EXPECT_EQ(humidity.fullMaximum, DecimalValue::parseLatin1("60.5"));
    const ChartAxisScale& row = f.graph(1).rowAxis()->scale;
    // Row axes count in rows of the whole log, so the range starts at 5 and not at 0.
    EXPECT_EQ(row.lowerLimit, 5);
    EXPECT_EQ(row.viewMinimum, 5);
    EXPECT_EQ(row.upperLimit, 30);
    EXPECT_EQ(row.viewMaximum, 30);
    // The cursor starts on the first row of the range, not on row 0 outside it.
    EXPECT_EQ(f.chart->state().cursorRow, 5);
}

TEST(ChartLayout, ValueLimitsFollowTheUnit) {
    struct Case {
        const char* title;
        int lower, upper;
    };
    // The unit in the column title picks the limits; the samples are the same small numbers in
    // each case.
    const std::vector<Case> cases = {
        {"T.(C)", -200, 200}, {"T.(F)", -328, 350}, {"H.(%)", 0, 100}, {"L.(klx)", 0, 200}};
    for (const Case& c : cases) {
        const std::string csv = std::string("Date,Time,") + c.title +
                                ",H.(%)\r\n2024-03-05,08:00:00,1,2\r\n"
                                "2024-03-05,08:05:00,3,4\r\nModel,QM-05\r\n";
        // Grouped mode keeps the humidity channel beside it from influencing the axis under test.
        Fixture f(parsedLog(csv), {800, 500}, ChartState::Grouped);
        ASSERT_EQ(f.chart->state().graphs.count(), 2) << c.title;
        const ChartAxisScale& scale = f.graph(0).valueAxis()->scale;
        EXPECT_EQ(scale.lowerLimit, c.lower) << c.title;
        EXPECT_EQ(scale.upperLimit, c.upper) << c.title;
        EXPECT_EQ(scale.minimumSpan, 1) << c.title;
    }
}

TEST(ChartLayout, ChineseTitlesOnALanguageSwitch) {
    Fixture f(rampLog());
    // Switches a chart that is already built: the titles must change without a new log or a new
    // fixture.
    f.chart->setLanguage(1);
    EXPECT_EQ(f.graph(0).rowAxis()->title, QStringList{"记录时间"});
    EXPECT_EQ(f.graph(0).valueAxis()->title, QStringList{"温度[℃]"});
}

TEST(ChartLayout, CombinedViewStartsFrom999999) {
    struct Case {
        std::vector<std::pair<int, int>> views;
        int minimum, maximum;
    };
    // The common minimum is searched downwards from 999999 and the maximum upwards from -999999.
    // Views starting at 1000001 and 1000002 therefore still give 999999, and one ending at
    // -1500000 gives -999999. Between those bounds the result is the smallest range holding all
    // the views, such as -5 to 3.
    const std::vector<Case> cases = {
        {{{1000001, 1000005}, {1000002, 1000009}}, 999999, 1000009},
        {{{-5, 3}, {1, 2}}, -5, 3},
        {{{-2000000, -1500000}}, -2000000, -999999},
    };
    for (const Case& c : cases) {
        // shareValueView needs only graphs with value axes, so no log or view is built.
        ChartState state;
        for (const auto& [low, high] : c.views) {
            ChartAxisScale& scale =
                state.graphs.add("g", ChartGraph::ValueAxisBit)->valueAxis()->scale;
            scale.viewMinimum = low;
            scale.viewMaximum = high;
        }
        ChartLayout::shareValueView(state);
        // The common range is written back to each graph, not just to the first.
        for (int i = 0; i < state.graphs.count(); ++i) {
            EXPECT_EQ(state.graphs[i].valueAxis()->scale.viewMinimum, c.minimum);
            EXPECT_EQ(state.graphs[i].valueAxis()->scale.viewMaximum, c.maximum);
        }
    }
}

// Temperatures run from -10 to 4 and humidities from 50 to 59.
TEST(ChartLayout, CombinedAxesShareTheirTicksAcrossUnits) {
    // A temperature below the humidity axis' lower limit of 0 in the common view.
    Fixture f(parsedLog(ChartTestLogs::csv(50, 2,
                                           [](int k, int row) {
                                               return std::to_string(k == 0 ? -10 + row % 15
                                                                            : 50 + row % 10);
                                           })),
              {1000, 600}, ChartState::Combined);
    const ChartAxisScale& temperature = f.graph(0).valueAxis()->scale;
    const ChartAxisScale& humidity = f.graph(1).valueAxis()->scale;
    // Rules out a degenerate axis of one division, on which matching ticks would prove little.
    EXPECT_GT(temperature.divisions, 1);
    EXPECT_EQ(humidity.origin, temperature.origin);
    EXPECT_EQ(humidity.step, temperature.step);
    EXPECT_EQ(humidity.divisions, temperature.divisions);
    // Their own limits stay for grouping again.
    EXPECT_EQ(humidity.lowerLimit, 0);
    EXPECT_EQ(humidity.upperLimit, 100);
    f.chart->setCombineMode(ChartState::Grouped);
    // Back in its own band the humidity axis obeys its limit of 0 again. The reference was taken
    // before the switch, so changing the mode has to update the graphs in place.
    EXPECT_GE(humidity.origin, 0);
}

// Height taken below a plot by its row axis: gaps, labels and title. Both modes use it to find the
// plot's bottom, and grouped mode also to find where the next band starts.
int belowPlot(const ChartAxis& row) {
    return row.outerGap + row.tickGap + row.labelHeight + row.titleHeight;
}

TEST(ChartLayout, CombinedPlotIsInsetByTheAxes) {
    Fixture f(rampLog(), {800, 500}, ChartState::Combined);
    const QRect area = f.chart->state().area;
    // A QRect made from two corners includes both, so this one runs from x = 2 to x = 798 and is
    // 797 wide.
    EXPECT_EQ(area, QRect(QPoint(2, 0), QPoint(798, 500)));
    for (int i = 0; i < 2; ++i) {
        const ChartGraph& g = f.graph(i);
        const ChartAxis& value = *g.valueAxis();
        // The title's height counts towards the width because the title runs up the axis. With
        // labels 30 wide and a title 14 high the plot would start at 2 + 5 + 30 + 5 + 4 + 14 + 2 =
        // 62.
        EXPECT_EQ(g.plotRect.left(),
                  area.left() + 5 + value.labelWidth + 5 + 4 + value.titleHeight + 2);
        EXPECT_EQ(g.plotRect.right(), area.right() - 5);
        EXPECT_EQ(g.plotRect.top(), area.top() + 8);
        EXPECT_EQ(g.plotRect.bottom(), area.bottom() - 5 - belowPlot(*g.rowAxis()));
        EXPECT_EQ(value.hitRect.right(), g.plotRect.left());
        // Without real text sizes the sums above would hold just as well with zeros.
        EXPECT_GT(value.labelWidth, 0);
        EXPECT_GT(g.rowAxis()->titleHeight, 10);
    }
    // One view range for both value axes, so one set of ticks.
    EXPECT_EQ(f.graph(0).valueAxis()->scale.origin, f.graph(1).valueAxis()->scale.origin);
    EXPECT_EQ(f.graph(0).valueAxis()->scale.step, f.graph(1).valueAxis()->scale.step);
}

TEST(ChartLayout, GroupedBandsFollowTheHeightShares) {
    Fixture f(rampLog(), {800, 600}, ChartState::Grouped);
    for (const auto& [upper, lower] : {std::pair{500, 500}, {700, 300}, {250, 750}}) {
        // Written directly into the graphs, as no layout follows from the assignment;
        // layoutChart() below applies it.
        f.graph(0).heightShare = upper;
        f.graph(1).heightShare = lower;
        f.chart->layoutChart();
        const QRect area = f.chart->state().area;
        int start = area.top();
        for (int i = 0; i < 2; ++i) {
            const ChartGraph& g = f.graph(i);
            const int chartHeight = area.bottom() - area.top();
            // Integer arithmetic, so the order of multiplying and dividing matters. For a chart
            // height of 600, a share of 700 and a start of 0: 601 * 700 / 1000 = 420, less 6 gives
            // 414.
            const int end = start + (chartHeight + 1) * g.heightShare / 1000 - 6;
            EXPECT_EQ(g.plotRect.top(), start + 8) << upper;
            EXPECT_EQ(g.plotRect.bottom(), end - belowPlot(*g.rowAxis())) << upper;
            // Four pixel rows between two plots. With an end of 414 they are 419 to 422, and the
            // next plot starts at 424.
            EXPECT_EQ(g.splitterBand,
                      QRect(QPoint(area.left() + 5, end + 5), QPoint(area.right() - 5, end + 8)));
            EXPECT_EQ(g.rowAxis()->hitRect.top(), g.plotRect.bottom());
            // The next band starts from where this one really ended, which comes to end + 2, or
            // 416 in the example above.
            start = g.plotRect.bottom() + belowPlot(*g.rowAxis()) + 2;
        }
    }
}

// The frame is anchored at the plot's lower left corner and cut to whole divisions, with the rest
// left over at the right and the top. Seven divisions of 100 pixels in a plot 730 wide would leave
// 30.
TEST(ChartLayout, FrameHoldsWholeDivisions) {
    for (const int mode : {ChartState::Combined, ChartState::Grouped}) {
        Fixture f(rampLog(200), {900, 500}, mode);
        for (int i = 0; i < 2; ++i) {
            const ChartGraph& g = f.graph(i);
            const ChartAxis& value = *g.valueAxis();
            const ChartAxis& row = *g.rowAxis();
            ASSERT_GT(value.scale.divisions, 1);
            ASSERT_GT(row.scale.divisions, 1);
            EXPECT_EQ(g.frameRect.left(), g.plotRect.left());
            EXPECT_EQ(g.frameRect.bottom(), g.plotRect.bottom());
            EXPECT_EQ(g.frameRect.right(),
                      g.plotRect.left() + row.scale.divisions * row.pixelsPerDivision);
            EXPECT_EQ(g.frameRect.top(),
                      g.plotRect.bottom() - value.scale.divisions * value.pixelsPerDivision);
            // Divisions may be wider than their labels need but never narrower, or neighbouring
            // labels would run into each other.
            EXPECT_GE(value.pixelsPerDivision, value.pixelsNeeded);
            EXPECT_GE(row.pixelsPerDivision, row.pixelsNeeded);
            EXPECT_LE(g.frameRect.right(), g.plotRect.right());
            EXPECT_GE(g.frameRect.top(), g.plotRect.top());
            // A printf format built from the scale's decimals: one decimal gives "%.1f".
            EXPECT_EQ(value.labelFormat,
                      QString("%.") + QString::number(value.scale.decimals) + "f");
        }
    }
}

TEST(ChartLayout, ChannelWithoutSamplesIsHidden) {
    auto log = rampLog(10);
    // Emptied before the chart is built. The channel still gets its graph, so indexes keep
    // matching channels, but the graph is not shown.
    log->channel(1).clear();
    Fixture f(std::move(log));
    EXPECT_TRUE(f.graph(0).visible);
    EXPECT_FALSE(f.graph(1).visible);
}

TEST(ChartLayout, RowLabellerLabelsRowsOfTheRangeWithDateAndTime) {
    auto log = rampLog(40);
    log->setRangeStart(3);
    log->setRangeEnd(20);
    Fixture f(std::move(log));
    struct Case {
        int row;
        bool labelled;
    };
    // Rows 2 and 21 lie just outside the range of 3 to 20, whose two ends are both labelled.
    for (const Case c : {Case{2, false}, {3, true}, {12, true}, {20, true}, {21, false}}) {
        const auto label = f.rowLabels.rowLabel(f.graph(1), c.row);
        ASSERT_EQ(label.has_value(), c.labelled) << c.row;
        if (!label)
            continue;
        EXPECT_EQ(label->row, c.row);
        // Rows are counted from the start of the log, not of the range. Row 12 has the value 26.2
        // and, at five minutes a row from midnight, the time 01:00:00.
        EXPECT_EQ(label->value, DecimalValue::parseLatin1(ramp(1, c.row)));
        const int minutes = 5 * c.row;
        EXPECT_EQ(label->lines,
                  (QStringList{"2024-03-05",
                               QString::asprintf("%02d:%02d:00", minutes / 60, minutes % 60)}));
    }
    // Row 5 is inside the range, so the missing label comes from there being no current log, even
    // though the graph is still there.
    f.logs.setCurrent(nullptr);
    EXPECT_FALSE(f.rowLabels.rowLabel(f.graph(0), 5));
}

} // namespace
