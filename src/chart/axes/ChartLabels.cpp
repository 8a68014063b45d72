/*
 * Works out where the titles, legend bars, tick labels and the cannot-be-drawn note of a graph go,
 * without drawing them. It reads the bands, label sizes and pixels per division from the chart
 * state, so the layout must have set them first. fitted() chooses the texts that depend on the
 * room left, and the place functions compute ticks and the row title afresh at each call. rects()
 * gathers both kinds as rectangles, but takes the fitted texts from the graph, so they must be
 * stored there before it is called.
 */
#include "chart/axes/ChartLabels.h"

#include "chart/ChartState.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

// QRect's bottom() is top() + height() - 1, so this is the distance from the first pixel row to
// the last, one less than height(). widthOf() measures the same way.
int heightOf(const QRect& rect) {
    return rect.bottom() - rect.top();
}

int widthOf(const QRect& rect) {
    return rect.right() - rect.left();
}

int widestLine(const QStringList& lines, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

ChartLabels::ChartLabels(const ChartState& state, const Log* log) : state_(state), log_(log) {}

bool ChartLabels::grouped() const {
    return state_.combineMode == ChartState::Grouped;
}

// No log or a channel number outside the log's range counts as no samples, so callers need no
// check of their own before they ask for labels.
int ChartLabels::sampleCount(const ChartGraph& graph) const {
    if (!log_ || graph.channel < 0 || graph.channel >= Log::kMaxChannels)
        return 0;
    return log_->channel(graph.channel).count();
}

// Combined graphs lie in one plot, so the first visible one alone places the ticks, the row title
// and the note; otherwise they would be put on top of each other.
bool ChartLabels::drawsSharedParts(int index) const {
    return grouped() || index == state_.graphs.firstVisible();
}

ChartFittedTexts ChartLabels::fitted(int index) const {
    const ChartGraph& graph = state_.graphs[index];
    ChartFittedTexts texts;
    if (!graph.hasBothAxes())
        return texts;
    fitValueTitle(graph, texts);
    fitNotShown(index, graph, texts);
    return texts;
}

// The lower end of the turned title: grouped, the title and its legend bar centred on the axis;
// combined, the titles one above the other up the axis.
int ChartLabels::titleBottom(const ChartGraph& graph, int titleWidth) const {
    const QRect& hit = graph.valueAxis()->hitRect;
    if (grouped())
        return hit.bottom() - (heightOf(hit) - titleWidth - kLegendGap - kLegendLength) / 2;
    // With a band from 0 to 300 and three graphs, positions 0, 1 and 2 start at 300, 200 and 100.
    return hit.bottom() - heightOf(hit) * graph.position / state_.graphs.count();
}

// From the top down to the bottom the title block may take: grouped, the graph's band;
// combined, up to the next graph's title (the topmost up to the chart's top).
std::pair<int, int> ChartLabels::titleRoom(const ChartGraph& graph) const {
    if (grouped())
        return {graph.band.top(), graph.band.bottom()};
    // The width of 0 does no harm: the combined branch of titleBottom() doesn't use it.
    const int bottom = titleBottom(graph, 0);
    if (graph.position + 1 >= state_.graphs.visibleCount())
        return {state_.area.top(), bottom};
    // The added 1 keeps the block off the pixel where the next title starts: in a band from 0 to
    // 300 with three graphs, position 0 has the room from 201 to 300.
    const QRect& hit = graph.valueAxis()->hitRect;
    return {hit.bottom() - heightOf(hit) * (graph.position + 1) / state_.graphs.count() + 1,
            bottom};
}

// The whole title where it fits, else the whole title smaller, the name without the unit, the
// name smaller, or nothing: a title over another graph would name the wrong curve.
void ChartLabels::fitValueTitle(const ChartGraph& graph, ChartFittedTexts& texts) const {
    const ChartAxis& axis = *graph.valueAxis();
    const QFontMetrics titleMetrics(state_.fonts.verticalTitle);
    const QFontMetrics smallMetrics(state_.fonts.label);
    struct Candidate {
        QStringList lines;
        bool small;
    };
    // The order is the order of preference, since the loop below takes the first candidate that
    // fits. If none does, the title fields of texts stay empty.
    std::vector<Candidate> candidates = {{axis.title, false}, {axis.title, true}};
    if (const QStringList name{graph.title}; name != axis.title)
        candidates.insert(candidates.end(), {{name, false}, {name, true}});
    const auto [roomTop, roomBottom] = titleRoom(graph);
    const int x = axis.hitRect.left() - axis.titleHeight - 5;
    for (const Candidate& candidate : candidates) {
        const QFontMetrics& metrics = candidate.small ? smallMetrics : titleMetrics;
        // The title is turned, so its text width counts as height on the screen and its line
        // heights add up to the thickness.
        const int width = widestLine(candidate.lines, metrics);
        const int thickness =
            metrics.height() * int(std::max<qsizetype>(1, candidate.lines.size()));
        const int block = width + kLegendGap + kLegendLength;
        // The start is computed per candidate because a grouped title is centred by its own width.
        // It fits as usual when the text alone stays below the plot's top and the text with its
        // legend bar stays inside the room.
        int y = titleBottom(graph, width);
        const bool fitsAsUsual =
            width + graph.plotRect.top() < y && y - block >= roomTop && y <= roomBottom;
        // A grouped graph's title may move along its band, beside the row labels if need be.
        if (!fitsAsUsual && grouped() && block <= roomBottom - roomTop)
            y = std::clamp(y, roomTop + block, roomBottom);
        else if (!fitsAsUsual)
            continue;
        const int blockTop = y - block;
        texts.valueTitle = candidate.lines;
        texts.smallValueTitle = candidate.small;
        // The text runs upward from its start, so y is its lower end and the rectangle reaches up
        // from there by the width.
        texts.valueTitleStart = QPoint(x, y);
        texts.valueTitleRect = QRect(x, y - width, thickness, width);
        const int barX = x + axis.titleHeight / 2;
        // Two lines two pixels apart, drawn with the curve's pen of width 2.
        texts.legendRect =
            QRect(QPoint(barX - 1, blockTop), QPoint(barX + 3, y - width - kLegendGap));
        return;
    }
}

// Where the value axis has no divisions the graph says it cannot be drawn, above its row
// labels and inside its room, smaller when it must.
void ChartLabels::fitNotShown(int index, const ChartGraph& graph, ChartFittedTexts& texts) const {
    // The note is for graphs with at least two samples; a single sample gets its own tick labels
    // without needing any divisions.
    if (sampleCount(graph) < 2 || graph.valueAxis()->scale.divisions != 0 ||
        !drawsSharedParts(index))
        return;
    const QString note = text(Text::NotShowGraph, state_.language);
    const QRect& frame = graph.frameRect;
    const int roomTop = grouped() ? graph.band.top() : state_.area.top();
    // Row labels begin at the frame's bottom plus the tick gap, so this is the last free pixel row
    // above them.
    const int roomBottom = frame.bottom() + graph.rowAxis()->tickGap - 1;
    for (bool small : {false, true}) {
        const QFontMetrics metrics(small ? state_.fonts.label : state_.fonts.notShown);
        // The note starts 30 pixels above the frame's bottom, or at the room's top if that is
        // lower. With the bottom at 200 and a gap of 4, a text 34 pixels high ends at 203 and just
        // fits. If neither font fits, the rectangle stays empty and rects() skips it.
        const QRect place(QPoint(frame.left() + 5, std::max(frame.bottom() - 30, roomTop)),
                          QSize(metrics.horizontalAdvance(note), metrics.height()));
        if (place.bottom() <= roomBottom) {
            texts.notShownRect = place;
            texts.smallNotShown = small;
            return;
        }
    }
}

std::vector<QPoint> ChartLabels::valueTickPlaces(int index) const {
    const ChartGraph& graph = state_.graphs[index];
    if (!graph.hasBothAxes() || !drawsSharedParts(index))
        return {};
    const ChartAxis& axis = *graph.valueAxis();
    const QRect& hit = axis.hitRect;
    const int samples = sampleCount(graph);
    // One sample has no range to divide, so its only label sits halfway up the band.
    if (samples == 1)
        return {QPoint(hit.left(), (hit.top() + hit.bottom()) / 2)};
    if (samples < 2 || axis.scale.divisions == 0)
        return {};
    std::vector<QPoint> places;
    // Both ends get a label, one more than there are divisions. The quarter of the label height
    // lifts each place a little: with the bottom at 200, 40 pixels per division and labels 12
    // high, the first is at 197 and the third at 117.
    for (int f = 0; f <= axis.scale.divisions; ++f)
        places.emplace_back(hit.left(),
                            hit.bottom() - f * axis.pixelsPerDivision - axis.labelHeight / 4);
    return places;
}

std::vector<ChartLabels::RowTickPlace> ChartLabels::rowTickPlaces(int index) const {
    const ChartGraph& graph = state_.graphs[index];
    if (!log_ || !graph.hasBothAxes() || !drawsSharedParts(index))
        return {};
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& hit = axis.hitRect;
    const int samples = sampleCount(graph);
    if (samples == 1)
        return {{log_->channel(graph.channel).nextValidFrom(log_->rangeStart()),
                 hit.left() + widthOf(hit) / 3, false}};
    if (samples < 2)
        return {};
    const ChartAxisScale& scale = axis.scale;
    std::vector<RowTickPlace> places;
    places.reserve(size_t(std::max(0, scale.divisions)) + 1);
    // Unlike on the value axis, the end of the last division gets no label here: origin 100, step
    // 25 and 4 divisions give the rows 100, 125, 150 and 175.
    for (int t = 0; t < scale.divisions; ++t)
        places.push_back({(DecimalValue(t) * scale.step + scale.origin).toInt32(),
                          graph.frameRect.left() + t * axis.pixelsPerDivision, false});
    // One division tells where the rows begin only: its end gets the last row where both fit.
    if (scale.divisions == 1 &&
        hit.right() - axis.labelWidth >= graph.frameRect.left() + axis.labelWidth + kEndLabelGap)
        places.push_back({(scale.step + scale.origin).toInt32(), hit.right(), true});
    return places;
}

std::optional<QPoint> ChartLabels::rowTitlePlace(int index) const {
    const ChartGraph& graph = state_.graphs[index];
    if (!graph.hasBothAxes() || !drawsSharedParts(index))
        return std::nullopt;
    const ChartAxis& axis = *graph.rowAxis();
    const QRect& hit = axis.hitRect;
    const int x = hit.left() + (widthOf(hit) - axis.titleWidth) / 2;
    // This holds exactly when the band is no wider than the title, so a title that would stick out
    // is left out.
    if (x >= hit.right() - axis.titleWidth)
        return std::nullopt;
    return QPoint(x, hit.bottom());
}

std::vector<QRect> ChartLabels::rects(int index) const {
    const ChartGraph& graph = state_.graphs[index];
    if (!graph.visible || !graph.hasBothAxes())
        return {};
    std::vector<QRect> rects;
    const ChartFittedTexts& texts = graph.texts;
    // The title and its legend bar are set together, so the title alone tells whether both exist.
    if (!texts.valueTitle.isEmpty())
        rects.insert(rects.end(), {texts.valueTitleRect, texts.legendRect});
    if (!texts.notShownRect.isEmpty())
        rects.push_back(texts.notShownRect);
    const ChartAxis& value = *graph.valueAxis();
    for (const QPoint& place : valueTickPlaces(index))
        rects.emplace_back(place, QSize(value.labelWidth, value.labelHeight));
    const ChartAxis& row = *graph.rowAxis();
    const int rowTop = graph.frameRect.bottom() + row.tickGap;
    for (const RowTickPlace& place : rowTickPlaces(index)) {
        // A right-aligned place names the label's last pixel: x 300 and width 50 cover 251 to 300.
        const int left = place.alignRight ? place.x - row.labelWidth + 1 : place.x;
        rects.emplace_back(left, rowTop, row.labelWidth, row.labelHeight);
    }
    if (const std::optional<QPoint> title = rowTitlePlace(index))
        rects.emplace_back(*title, QSize(row.titleWidth, row.titleHeight));
    return rects;
}
