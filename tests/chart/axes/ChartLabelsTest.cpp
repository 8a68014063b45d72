#include "chart/axes/ChartLabels.h"

#include "../ChartTestLogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using ChartTestLogs::Fixture;

namespace {

// A log of one to four channels of a four-channel model, rows five minutes apart.
std::unique_ptr<Log> channelsLog(int channels, int rows = 300) {
    const std::vector<std::string> titles = {"T1.(C)", "H1.(%)", "T2.(C)", "H2.(%)"};
    return parsedLog(ChartTestLogs::csvOf(
        {titles.begin(), titles.begin() + channels}, "QM-21", rows, [](int k, int row) {
            return std::to_string(20 + 10 * k + row % 13) + "." + std::to_string(row % 10);
        }));
}

// The chart's sizes in windows from 800 x 500 to 1920 x 1200, and mixtures of them.
const QSize kChartSizes[] = {{246, 357}, {246, 1057}, {400, 450},  {626, 577},
                             {900, 800}, {1366, 357}, {1366, 1057}};

std::string what(int channels, int mode, QSize size) {
    return std::to_string(channels) + " channels, mode " + std::to_string(mode) + ", " +
           std::to_string(size.width()) + "x" + std::to_string(size.height());
}

} // namespace

// A text over another graph reads as that graph's: no two graphs' texts meet, and the time
// labels of one axis never pile on each other.
TEST(ChartLabels, NoTextOfOneGraphMeetsAnothersAtAnySize) {
    for (int channels = 1; channels <= 4; ++channels) {
        for (int mode : {ChartState::Combined, ChartState::Grouped}) {
            for (QSize size : kChartSizes) {
                Fixture f(channelsLog(channels), size, mode);
                const ChartLabels labels(f.state(), f.chart->currentLog());
                ASSERT_EQ(f.state().graphs.count(), channels);
                std::vector<std::vector<QRect>> rects;
                rects.reserve(size_t(channels));
                for (int i = 0; i < channels; ++i)
                    rects.push_back(labels.rects(i));
                for (int i = 0; i < channels; ++i)
                    for (int j = i + 1; j < channels; ++j)
                        for (const QRect& a : rects[size_t(i)])
                            for (const QRect& b : rects[size_t(j)])
                                EXPECT_FALSE(a.intersects(b))
                                    << what(channels, mode, size) << ": graph " << i << " " << a.x()
                                    << "," << a.y() << " " << a.width() << "x" << a.height()
                                    << " meets graph " << j << " " << b.x() << "," << b.y() << " "
                                    << b.width() << "x" << b.height();
                for (int i = 0; i < channels; ++i) {
                    const std::vector<ChartLabels::RowTickPlace> ticks = labels.rowTickPlaces(i);
                    const int width = f.graph(i).rowAxis()->labelWidth;
                    for (size_t t = 1; t < ticks.size(); ++t) {
                        const int previousRight = ticks[t - 1].x + width;
                        const int left = ticks[t].alignRight ? ticks[t].x - width + 1 : ticks[t].x;
                        EXPECT_LT(previousRight, left) << what(channels, mode, size) << " " << t;
                    }
                }
            }
        }
    }
}

// Where there is room the layout is the usual one: the whole title, centred with its legend
// bar on a grouped graph's axis, or one above the other up the combined axis.
TEST(ChartLabels, WholeTitlesWhereTheyFit) {
    for (int mode : {ChartState::Combined, ChartState::Grouped}) {
        Fixture f(channelsLog(2), {1366, 1057}, mode);
        for (int i = 0; i < 2; ++i) {
            const ChartGraph& graph = f.graph(i);
            const ChartAxis& axis = *graph.valueAxis();
            const QRect& hit = axis.hitRect;
            const int height = hit.bottom() - hit.top();
            const int y = mode == ChartState::Grouped
                              ? hit.bottom() - (height - axis.titleWidth - 68) / 2
                              : hit.bottom() - height * graph.position / 2;
            EXPECT_EQ(graph.texts.valueTitle, axis.title) << mode << " " << i;
            EXPECT_FALSE(graph.texts.smallValueTitle);
            EXPECT_EQ(graph.texts.valueTitleStart, QPoint(hit.left() - axis.titleHeight - 5, y));
            EXPECT_EQ(graph.texts.legendRect.top(), y - axis.titleWidth - 68);
        }
    }
}

// Too little room: the title loses its unit, its size, and then itself, never its room.
TEST(ChartLabels, TitlesGiveWayWhereTheyDoNotFit) {
    struct Case {
        QSize size;
        int mode;
        bool whole; // the whole title still fits
    };
    for (const Case& c : {Case{{626, 1057}, ChartState::Grouped, true},
                          Case{{626, 577}, ChartState::Combined, false},
                          Case{{246, 357}, ChartState::Grouped, false}}) {
        Fixture f(channelsLog(4), c.size, c.mode);
        for (int i = 0; i < 4; ++i) {
            const ChartGraph& graph = f.graph(i);
            const QStringList& shown = graph.texts.valueTitle;
            EXPECT_TRUE(shown.isEmpty() || shown == graph.valueAxis()->title ||
                        shown == QStringList{graph.title})
                << shown.join(u' ').toStdString();
            EXPECT_EQ(shown == graph.valueAxis()->title && !graph.texts.smallValueTitle, c.whole)
                << c.size.width() << "x" << c.size.height() << " graph " << i;
            EXPECT_TRUE(graph.texts.valueTitle.isEmpty() ||
                        graph.band.contains(graph.texts.legendRect))
                << i;
        }
    }
}

// An axis too narrow for the labels of one division is labelled at its first row, and at its
// last where both fit, instead of the divisions of a wider layout piled up.
TEST(ChartLabels, NarrowTimeAxisLabelsItsEndsOnly) {
    Fixture f(channelsLog(2), {1366, 600}, ChartState::Grouped);
    ASSERT_GT(f.graph(0).rowAxis()->scale.divisions, 2);
    for (int width : {246, 330}) {
        f.chart->resize(width, 600);
        f.chart->layoutChart(); // a chart not shown has its size events when it is
        const ChartGraph& graph = f.graph(0);
        const std::vector<ChartLabels::RowTickPlace> ticks =
            ChartLabels(f.state(), &f.log()).rowTickPlaces(0);
        ASSERT_FALSE(ticks.empty()) << width;
        EXPECT_LE(ticks.size(), 2u) << width;
        EXPECT_EQ(ticks.front().row, f.log().rangeStart());
        EXPECT_EQ(graph.rowAxis()->scale.divisions, 1) << width;
        if (ticks.size() == 2) {
            EXPECT_EQ(ticks.back().row, f.log().effectiveRangeEnd());
            EXPECT_TRUE(ticks.back().alignRight);
        }
    }
}
