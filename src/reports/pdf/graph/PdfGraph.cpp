#include "reports/pdf/graph/PdfGraph.h"

#include "reports/pdf/graph/PdfAlarmBand.h"
#include "reports/pdf/graph/PdfCurve.h"
#include "reports/pdf/graph/PdfGraphLayout.h"
#include "reports/pdf/graph/PdfTimeScale.h"
#include "reports/pdf/graph/PdfValueScale.h"

#include <array>
#include <cstdlib>

namespace {
using Layout = PdfGraphLayout;

constexpr PdfColour kAlarmRed{1, 0, 0};
constexpr float kLineWidth = 1;
// The time labels' baselines below the origin: the date, then the time of day.
constexpr float kDateDrop = 10;
constexpr float kTimeDrop = 20;
// The channel title's colour line: half a title's height to the left of its baseline, from
// just above the title (further above a Chinese one) to just below the value axis' tip.
constexpr float kTitleLineInset = 7;
constexpr float kTitleLineGapLatin = 7;
constexpr float kTitleLineGapChinese = 14;
constexpr float kTitleLineBelowTip = 5;
// A title that needs more than a third of the plot's height starts below the time axis.
constexpr float kTitleDropBelowAxis = 20;

PdfColour curveColour(int channel) {
    static constexpr std::array<PdfColour, 5> kColours{
        {{0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}};
    return kColours[static_cast<size_t>(std::abs(channel)) % kColours.size()];
}

void drawGrid(const PdfCanvas& canvas, const Layout& layout) {
    const PdfPoint origin = layout.origin();
    const float topLine = layout.plotTopLeft().y - Layout::kArrowRoom;
    for (int i = 0; i < layout.valueDivisions(); ++i) {
        const float lineY = topLine - i * Layout::kValuePitch;
        canvas.dashedLine(origin.x, lineY, origin.x + layout.gridWidth(), lineY);
    }
    for (int i = 1; i <= layout.timeDivisions(); ++i) {
        const float lineX = origin.x + i * Layout::kTimePitch;
        canvas.dashedLine(lineX, topLine, lineX, origin.y);
    }
}

void drawAxes(const PdfCanvas& canvas, const Layout& layout) {
    const PdfPoint origin = layout.origin();
    canvas.arrowUp(origin.x, origin.y, layout.plotTopLeft().y);
    canvas.arrowRight(origin.x, origin.y, layout.timeAxisEnd().x);
}

// Right-aligned a gap left of the value axis, each on its grid line.
void drawValueLabels(const PdfCanvas& canvas, const Layout& layout, const PdfValueScale& scale) {
    const PdfPoint origin = layout.origin();
    const HPDF_Font font = canvas.fonts().latin;
    for (int i = 0; i <= scale.divisions(); ++i) {
        const std::string label = scale.label(i);
        const float labelX =
            origin.x - Layout::kGap - canvas.plainWidth(font, Layout::kLabelSize, label);
        canvas.plainText(font, Layout::kLabelSize, labelX, origin.y + i * Layout::kValuePitch,
                         label);
    }
}

// The date and below it the time of day, left-aligned at each tick.
void drawTimeLabels(const PdfCanvas& canvas, const Layout& layout, const PdfTimeScale& scale) {
    if (!scale.hasTimes())
        return;
    const PdfPoint origin = layout.origin();
    const HPDF_Font font = canvas.fonts().latin;
    for (int i = 0; i <= scale.divisions(); ++i) {
        const float tickX = origin.x + i * Layout::kTimePitch;
        canvas.plainText(font, Layout::kLabelSize, tickX, origin.y - kDateDrop, scale.dateLabel(i));
        canvas.plainText(font, Layout::kLabelSize, tickX, origin.y - kTimeDrop, scale.timeLabel(i));
    }
}

// The channel's name and unit reading upwards left of the value labels, and a line in the
// curve's colour continuing it to the top of the plot.
void drawTitle(const PdfCanvas& canvas, const Layout& layout, const PdfGraphData& data) {
    const PdfPoint origin = layout.origin();
    const float titleWidth = canvas.mixedWidth(Layout::kTitleSize, data.title);
    const float titleX = origin.x - layout.labelWidth() - 2 * Layout::kGap;
    const float titleY = layout.plotHeight() > 3 * titleWidth ? origin.y + 1.2f * titleWidth
                                                              : origin.y - kTitleDropBelowAxis;
    canvas.rotatedText(Layout::kTitleSize, titleX, titleY, 90, data.title);

    const float lineX = titleX - kTitleLineInset;
    const float lineStart =
        titleY + titleWidth + (data.chinese ? kTitleLineGapChinese : kTitleLineGapLatin);
    const float lineEnd = layout.plotTopLeft().y - kTitleLineBelowTip;
    // A title that reaches the top of the plot leaves no room for the line: it would run back
    // down over the title.
    if (lineStart < lineEnd)
        canvas.line(lineX, lineStart, lineX, lineEnd, kLineWidth, curveColour(data.colourIndex));
}

void drawAlarmLines(const PdfCanvas& canvas, const Layout& layout, const PdfAlarmBand& alarms,
                    const PdfCurve& curve) {
    if (!alarms.isSet())
        return;
    const float left = layout.origin().x;
    const float right = left + layout.gridWidth();
    for (const DecimalValue& limit : {alarms.high(), alarms.low()}) {
        const float limitY = curve.yOf(limit);
        canvas.line(left, limitY, right, limitY, kLineWidth, kAlarmRed);
    }
}

// Values outside the scale (rows beyond the statistics range) stay inside the graph's box.
void drawCurve(const PdfCanvas& canvas, const Layout& layout, const PdfGraphData& data,
               const PdfCurve& curve) {
    const PdfColour colour = curveColour(data.colourIndex);
    canvas.beginClip(layout.x(), layout.y() - layout.height(), layout.width(), layout.height());
    // Strokes that go on from where the last one ended in its colour make one path: a log of
    // tens of thousands of rows is then a few paths rather than a stroke per row.
    bool open = false;
    PdfCurveMark last;
    for (const PdfCurveMark& mark : curve.marks(data.times, data.values)) {
        const bool continues = open && mark.kind == PdfCurveMark::Kind::Segment &&
                               last.kind == PdfCurveMark::Kind::Segment &&
                               mark.alarm == last.alarm && mark.from == last.to;
        if (!continues) {
            if (open)
                canvas.strokePath();
            canvas.startPath(mark.from.x, mark.from.y, kLineWidth, mark.alarm ? kAlarmRed : colour);
            open = true;
        }
        canvas.lineTo(mark.to.x, mark.to.y);
        last = mark;
    }
    if (open)
        canvas.strokePath();
    canvas.endClip();
}
} // namespace

void PdfGraph::draw(const PdfCanvas& canvas, float x, float y, float width, float height,
                    const PdfGraphData& data) {
    const float labelWidth =
        canvas.plainWidth(canvas.fonts().latin, Layout::kLabelSize, Layout::kWidestLabel);
    const Layout layout(x, y, width, height, labelWidth);
    if (!layout.hasRoom())
        return;
    const PdfValueScale valueScale(data.maximum, data.minimum, data.high, data.low,
                                   layout.valueDivisions());
    const PdfTimeScale timeScale(data.times, layout.timeDivisions());
    const PdfAlarmBand alarms(data.high, data.low, PdfAlarmBand::graphMargin());
    const PdfCurve curve(layout, timeScale, valueScale, alarms);

    drawGrid(canvas, layout);
    drawAxes(canvas, layout);
    drawValueLabels(canvas, layout, valueScale);
    drawTimeLabels(canvas, layout, timeScale);
    drawTitle(canvas, layout, data);
    drawAlarmLines(canvas, layout, alarms, curve);
    drawCurve(canvas, layout, data, curve);
}
