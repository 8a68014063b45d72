#include "reports/pdf/graph/PdfCurve.h"
#include "reports/pdf/graph/PdfGraph.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <hpdf.h>
#include <sstream>
#include <string>

using namespace Qt::StringLiterals;

// Pages with graphs written through libharu and rendered at 72 dpi, one pixel a point, so the
// graphs' places can be looked up on the image. With TAVRIX_RENDER_DIR set, the PDF files and
// their images are kept there to be looked at.
namespace {
constexpr float kPageWidth = 641;
constexpr float kPageHeight = 850;
// The graph set's graphs on the first page of a report: below its title cell, 428 points
// shared by the channels.
constexpr float kGraphX = 35;
constexpr float kGraphTop = 458;
constexpr float kGraphWidth = 571;
constexpr float kGraphSetHeight = 428;
constexpr int64_t kStart = 1'396'000'000;
constexpr int64_t kRowSeconds = 60; // a reading a minute

void HPDF_STDCALL collectError(HPDF_STATUS error, HPDF_STATUS detail, void* errors) {
    static_cast<std::vector<std::pair<HPDF_STATUS, HPDF_STATUS>>*>(errors)->emplace_back(error,
                                                                                         detail);
}

// One document of one report page, freed at the end of the test.
class PdfPage {
public:
    PdfPage() : document_(HPDF_New(collectError, &errors_)) {
        page_ = HPDF_AddPage(document_);
        HPDF_Page_SetWidth(page_, kPageWidth);
        HPDF_Page_SetHeight(page_, kPageHeight);
        HPDF_Font helvetica = HPDF_GetFont(document_, "Helvetica", "WinAnsiEncoding");
        fonts_ = {helvetica, helvetica};
    }
    ~PdfPage() { HPDF_Free(document_); }
    PdfPage(const PdfPage&) = delete;
    PdfPage& operator=(const PdfPage&) = delete;

    PdfCanvas canvas() const { return PdfCanvas(page_, fonts_); }
    bool save(const QString& path) {
        return HPDF_SaveToFile(document_, path.toLocal8Bit().constData()) == HPDF_OK;
    }
    const std::vector<std::pair<HPDF_STATUS, HPDF_STATUS>>& errors() const { return errors_; }
    // The first error libharu reported, in hex, for a failure's message; empty for none.
    std::string firstError() const {
        std::ostringstream text;
        if (!errors_.empty())
            text << std::hex << errors_.front().first;
        return text.str();
    }

private:
    std::vector<std::pair<HPDF_STATUS, HPDF_STATUS>> errors_;
    HPDF_Doc document_;
    HPDF_Page page_ = nullptr;
    PdfFonts fonts_;
};

class RenderFolder {
public:
    QString path(const QString& name) const {
        const QString kept = qEnvironmentVariable("TAVRIX_RENDER_DIR");
        return (kept.isEmpty() ? temporary_.path() : kept) + u'/' + name;
    }

private:
    QTemporaryDir temporary_;
};

// Writes the page and renders it; an empty image when either fails.
QImage rendered(PdfPage& page, const RenderFolder& folder, const QString& name) {
    const QString pdf = folder.path(name + u".pdf"_s);
    if (!page.save(pdf))
        return {};
    QProcess pdftoppm;
    pdftoppm.start(u"pdftoppm"_s,
                   {u"-png"_s, u"-r"_s, u"72"_s, u"-singlefile"_s, pdf, folder.path(name)});
    if (!pdftoppm.waitForFinished(60'000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(folder.path(name + u".png"_s));
}

std::optional<DecimalValue> tenths(int count) {
    return DecimalValue::fromParts(0, static_cast<uint64_t>(std::abs(count)), 1, count < 0);
}

// A channel over two hours at a one-minute interval, swinging between base ± swing tenths, with
// the rows in [gapFrom, gapTo) invalid.
PdfGraphData channel(std::string title, int colour, int baseTenths, int swingTenths,
                     std::optional<int> highTenths, std::optional<int> lowTenths, int gapFrom = 0,
                     int gapTo = 0) {
    PdfGraphData data;
    data.title = std::move(title);
    data.colourIndex = colour;
    int maximum = baseTenths;
    int minimum = baseTenths;
    for (int row = 0; row <= 120; ++row) {
        const int value =
            baseTenths + static_cast<int>(std::lround(swingTenths * std::sin(row / 9.0)));
        const bool valid = row < gapFrom || row >= gapTo;
        data.times.push_back(kStart + kRowSeconds * row);
        data.values.push_back(valid ? tenths(value) : std::nullopt);
        maximum = valid ? std::max(maximum, value) : maximum;
        minimum = valid ? std::min(minimum, value) : minimum;
    }
    data.maximum = *tenths(maximum);
    data.minimum = *tenths(minimum);
    data.high = highTenths ? tenths(*highTenths) : std::nullopt;
    data.low = lowTenths ? tenths(*lowTenths) : std::nullopt;
    return data;
}

bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}
bool isGridGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) > 170 &&
           qRed(pixel) < 235;
}
bool isDark(QRgb pixel) {
    return qGray(pixel) < 100;
}
bool isWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}
// Near the colour (the curve's strokes are anti-aliased against the white page).
auto isColour(PdfColour colour) {
    return [colour](QRgb pixel) {
        const auto near = [](int channel, float wanted) {
            return wanted > 0.5f ? channel > 200 : channel < 90;
        };
        return near(qRed(pixel), colour.red) && near(qGreen(pixel), colour.green) &&
               near(qBlue(pixel), colour.blue);
    };
}

// Pixels that pass the test in the page's rectangle from (left, bottom) to (right, top).
template <class Test>
int count(const QImage& image, float left, float bottom, float right, float top, Test test) {
    int found = 0;
    for (int row = int(kPageHeight - top); row < int(kPageHeight - bottom); ++row)
        for (int column = int(left); column < int(right); ++column)
            found += test(image.pixel(column, row)) ? 1 : 0;
    return found;
}

// The lowest and the highest page height at which a pixel of the column band passes the
// test, none when no pixel does.
struct Extent {
    float bottom = 0;
    float top = 0;
};
template <class Test>
std::optional<Extent> extentOf(const QImage& image, float left, float right, float bottom,
                               float top, Test test) {
    std::optional<Extent> extent;
    for (int row = int(kPageHeight - top); row < int(kPageHeight - bottom); ++row) {
        const float rowBottom = kPageHeight - row - 1;
        if (count(image, left, rowBottom, right, rowBottom + 1, test) == 0)
            continue;
        if (!extent)
            extent = Extent{rowBottom, rowBottom + 1};
        extent->bottom = rowBottom;
    }
    return extent;
}

// Mostly the colour, also where a thin line covers only part of a pixel.
auto isTinted(PdfColour colour) {
    return [colour](QRgb pixel) {
        const int wanted = qRed(pixel) * (colour.red > 0.5f) +
                           qGreen(pixel) * (colour.green > 0.5f) +
                           qBlue(pixel) * (colour.blue > 0.5f);
        const int others = qRed(pixel) * (colour.red < 0.5f) +
                           qGreen(pixel) * (colour.green < 0.5f) +
                           qBlue(pixel) * (colour.blue < 0.5f);
        return wanted > 200 && others < 200;
    };
}

float labelWidth(const PdfPage& page) {
    const PdfCanvas canvas = page.canvas();
    return canvas.plainWidth(canvas.fonts().latin, PdfGraphLayout::kLabelSize,
                             PdfGraphLayout::kWidestLabel);
}
} // namespace

TEST(PdfGraphRender, OneChannelWithLimitsAndAGap) {
    PdfPage page;
    const PdfGraphData data = channel("Temperature[C]", 0, 230, 70, 280, 180, 40, 45);
    PdfGraph::draw(page.canvas(), kGraphX, kGraphTop, kGraphWidth, kGraphSetHeight, data);
    RenderFolder folder;
    const QImage image = rendered(page, folder, u"graph-one-channel"_s);
    ASSERT_TRUE(page.errors().empty()) << page.firstError();
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(641, 850));

    const PdfGraphLayout layout(kGraphX, kGraphTop, kGraphWidth, kGraphSetHeight, labelWidth(page));
    const PdfPoint origin = layout.origin();
    const float right = origin.x + layout.gridWidth();
    const PdfValueScale values(data.maximum, data.minimum, data.high, data.low, 19);
    const PdfCurve curve(layout, PdfTimeScale(data.times, 7), values,
                         PdfAlarmBand(data.high, data.low, PdfAlarmBand::graphMargin()));
    // The alarm lines run red across the grid, except where the curve crosses them.
    for (const DecimalValue& limit : {*data.high, *data.low}) {
        const float limitY = curve.yOf(limit);
        EXPECT_GT(count(image, origin.x, limitY - 1, right, limitY + 1, isRed),
                  0.8 * layout.gridWidth())
            << limit.toString().toStdString();
    }
    // The curve: green inside the limits, red beyond them.
    const float highY = curve.yOf(*data.high);
    const float lowY = curve.yOf(*data.low);
    EXPECT_GT(count(image, origin.x, lowY + 2, right, highY - 2, isColour({0, 1, 0})), 100);
    EXPECT_GT(count(image, origin.x, highY + 2, right, layout.plotTopLeft().y, isRed), 20);
    EXPECT_GT(count(image, origin.x, origin.y, right, lowY - 2, isRed), 20);
    // The gap of rows 40 to 44: nothing but grid between the strokes on either side of it.
    const float gapLeft = curve.pointOf(kStart + kRowSeconds * 39, 0).x + 2;
    const float gapRight = curve.pointOf(kStart + kRowSeconds * 45, 0).x - 2;
    EXPECT_EQ(count(image, gapLeft, origin.y + 2, gapRight, highY - 2, isColour({0, 1, 0})), 0);
    EXPECT_EQ(count(image, gapLeft, highY + 2, gapRight, layout.plotTopLeft().y - 5, isRed), 0);
    // The dashed grid, the value labels left of the axis and the time labels below it.
    EXPECT_GT(
        count(image, origin.x + 1, origin.y + 1, right, layout.plotTopLeft().y - 15, isGridGrey),
        1000);
    EXPECT_GT(count(image, origin.x - 30, origin.y - 4, origin.x - 2, origin.y + 390, isDark), 200);
    EXPECT_GT(count(image, origin.x, origin.y - 22, right + 40, origin.y - 2, isDark), 300);
    // The title reads upwards: far taller than it is wide, in the column left of the labels.
    const std::optional<Extent> title =
        extentOf(image, kGraphX, kGraphX + 14, origin.y - 20, layout.plotTopLeft().y, isDark);
    ASSERT_TRUE(title);
    EXPECT_GT(title->top - title->bottom, 60);
    // Nothing above the graph's box.
    EXPECT_EQ(count(image, 0, kGraphTop + 1, kPageWidth, kPageHeight, isWhite),
              int(kPageWidth) * int(kPageHeight - kGraphTop - 1));
}

TEST(PdfGraphRender, FourChannelsInTheirColours) {
    PdfPage page;
    const float height = kGraphSetHeight / 4;
    const PdfGraphData channels[] = {
        channel("Temperature[C]", 0, 230, 40, 260, 200),
        channel("Humidity[%]", 1, 550, 150, std::nullopt, std::nullopt),
        channel("Probe[C]", 2, -50, 30, std::nullopt, std::nullopt, 100, 121),
        channel("Light[klx]", 3, 12, 10, 20, 5),
    };
    for (int i = 0; i < 4; ++i)
        PdfGraph::draw(page.canvas(), kGraphX, kGraphTop - i * height, kGraphWidth, height,
                       channels[i]);
    RenderFolder folder;
    const QImage image = rendered(page, folder, u"graph-four-channels"_s);
    ASSERT_TRUE(page.errors().empty()) << page.firstError();
    ASSERT_FALSE(image.isNull());

    const PdfColour colours[] = {{0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float top = kGraphTop - i * height;
        const float bottom = top - height;
        EXPECT_GT(count(image, kGraphX, bottom, kGraphX + kGraphWidth, top, isColour(colours[i])),
                  100);
        // Each graph's own colour only: none of the next one's in its box.
        EXPECT_EQ(count(image, kGraphX, bottom, kGraphX + kGraphWidth, top,
                        isColour(colours[(i + 1) % 4])),
                  0);
        // Red only where both limits are set.
        const bool limits = channels[i].high && channels[i].low;
        EXPECT_EQ(count(image, kGraphX, bottom, kGraphX + kGraphWidth, top, isRed) > 0, limits);
    }
}

// Logs that give a graph little or nothing to show: it draws its frame of axes and whatever
// labels it has, without a libharu error and within its box.
TEST(PdfGraphRender, LogsWithLittleToShow) {
    const DecimalValue huge = DecimalValue::fromParts(0xFFFFFFFF, ~0ULL, 0, false);
    PdfGraphData empty;
    empty.title = "Empty";
    PdfGraphData oneRow = empty;
    oneRow.times = {kStart};
    oneRow.values = {DecimalValue(21)};
    oneRow.maximum = oneRow.minimum = 21;
    PdfGraphData allInvalid = empty;
    allInvalid.times = {kStart, kStart + 60};
    allInvalid.values = {std::nullopt, std::nullopt};
    PdfGraphData equalTimes = oneRow;
    equalTimes.times = {kStart, kStart, kStart};
    equalTimes.values = {DecimalValue(20), DecimalValue(22), DecimalValue(21)};
    equalTimes.maximum = 22;
    equalTimes.minimum = 20;
    equalTimes.high = DecimalValue(21);
    equalTimes.low = DecimalValue(19);
    // A value far outside the statistics, as rows beyond a statistics range can be.
    PdfGraphData farOff = oneRow;
    farOff.times = {kStart, kStart + 60, kStart + 120};
    farOff.values = {DecimalValue(21), huge, -huge};
    const PdfGraphData logs[] = {empty, oneRow, allInvalid, equalTimes, farOff};

    PdfPage page;
    const float height = 150;
    for (size_t i = 0; i < std::size(logs); ++i)
        PdfGraph::draw(page.canvas(), kGraphX, kPageHeight - i * height, kGraphWidth, height,
                       logs[i]);
    // A box too small for a graph stays empty.
    PdfGraph::draw(page.canvas(), kGraphX, 40, kGraphWidth, 30, oneRow);
    RenderFolder folder;
    const QImage image = rendered(page, folder, u"graph-little-to-show"_s);
    ASSERT_TRUE(page.errors().empty()) << page.firstError();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(count(image, 0, 0, kPageWidth, 40, isWhite), int(kPageWidth) * 40);
    // The far-off values leave the next graph's box as it is: white between its grid lines.
    const float farOffBottom = kPageHeight - 5 * height;
    EXPECT_EQ(count(image, 0, 40, kPageWidth, farOffBottom, isRed), 0);
    EXPECT_EQ(count(image, 0, 40, kPageWidth, farOffBottom, isColour({0, 1, 0})), 0);
}

// A title that fits three times into the plot's height stands 1.2 of its widths above the
// origin, a longer one starts below the time axis; the line in the curve's colour goes on from
// above its end (further above a Chinese one) to below the value axis' tip, where there is room.
TEST(PdfGraphRender, ChannelTitleAndItsLine) {
    const struct {
        const char* name;
        std::string title;
        float height;
        bool chinese;
        bool aboveTheAxis;
        float lineGap; // 0: no line
    } cases[] = {
        {"tall graph", "Temperature[C]", 428, false, true, 7},
        {"tall graph, Chinese report", "Temperature[C]", 428, true, true, 14},
        {"short graph, short title", "RH[%]", 107, false, false, 7},
        {"short graph, long title", "Temperature[C]", 107, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPage page;
        PdfGraphData data = channel(c.title, 0, 230, 70, std::nullopt, std::nullopt);
        data.chinese = c.chinese;
        PdfGraph::draw(page.canvas(), kGraphX, kGraphTop, kGraphWidth, c.height, data);
        RenderFolder folder;
        const QImage image = rendered(page, folder, u"graph-title"_s);
        ASSERT_TRUE(page.errors().empty());
        ASSERT_FALSE(image.isNull());

        const PdfGraphLayout layout(kGraphX, kGraphTop, kGraphWidth, c.height, labelWidth(page));
        const float titleWidth = page.canvas().mixedWidth(PdfGraphLayout::kTitleSize, c.title);
        const float titleY =
            c.aboveTheAxis ? layout.origin().y + 1.2f * titleWidth : layout.origin().y - 20;
        const std::optional<Extent> title =
            extentOf(image, kGraphX, kGraphX + 14, kGraphTop - c.height, kGraphTop, isDark);
        ASSERT_TRUE(title);
        EXPECT_NEAR(title->bottom, titleY, 1.5);

        const float lineX = kGraphX + 14 - 7;
        const std::optional<Extent> line = extentOf(
            image, lineX - 1, lineX + 1, kGraphTop - c.height, kGraphTop, isTinted({0, 1, 0}));
        ASSERT_EQ(line.has_value(), c.lineGap > 0);
        if (!line)
            continue;
        EXPECT_NEAR(line->bottom, titleY + titleWidth + c.lineGap, 1.5);
        EXPECT_NEAR(line->top, layout.plotTopLeft().y - 5, 1.5);
    }
}
