/*
 * Lays out and draws a data page's table from its log source, in points with y growing upwards.
 * draw() puts the title cell and shares the rows between one or two blocks; drawBlock() then draws
 * the frame, the header, the column lines and the rows. Widths, header texts and cell texts all
 * rest on one column numbering (row number, date, time, channels, then the rest), so a change to
 * it must reach each of them. Nothing is kept between calls.
 */
#include "reports/pdf/PdfDataTable.h"

#include "logdata/values/TimeTexts.h"
#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfPagination.h"
#include "reports/pdf/PdfReportTexts.h"
#include "reports/pdf/PdfTextRun.h"
#include "reports/pdf/PdfValueText.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {
constexpr float kRadius = 18;
constexpr float kHeaderSize = 12;
constexpr float kMinHeaderSize = 6;
constexpr float kHeaderBaselineGap = 3;
constexpr float kCellSize = 10;
constexpr float kCellBaselineGap = 2;
// (12 + 3 + 3) × 1.3: the frame's room above its first row.
constexpr float kBlockHead = 23.4f;

constexpr float kNumberWidth = 39.2f;
constexpr float kDateWidth = 64.4f;
constexpr float kTimeWidth = 49.52f;
constexpr float kPercentWidth = 43.2f;
constexpr float kChannelWidth = 51.52f;
constexpr float kFurtherWidth = 39.2f;

constexpr PdfColour kAlarmFill{0.9f, 0.2f, 0.2f};

enum class ColumnKind { Number, Date, Time, Channel, Further };

ColumnKind kindOf(const PdfLogSource& source, int column) {
    if (column == 0)
        return ColumnKind::Number;
    const int c = column - 1; // the CSV column
    if (c == 0)
        return ColumnKind::Date;
    if (c == 1)
        return ColumnKind::Time;
    // With two channels, columns 3 and 4 give c - 2 = 0 and 1 and are channels; column 5 gives 2
    // and is a further column.
    return c - 2 < source.channelCount() ? ColumnKind::Channel : ColumnKind::Further;
}

// Number, date and time stand before the first channel, so column 3 is channel 0. The result has a
// meaning only where kindOf() says Channel.
int channelOf(int column) {
    return column - 3;
}

std::string valueText(const std::optional<DecimalValue>& value) {
    if (!value)
        return PdfReportTexts::kInvalidValue;
    return PdfValueText::oneDecimal(*value);
}

// The formatter writes into a local buffer and is told its size; the returned string is a copy, so
// it outlives the buffer.
std::string timeText(void (*format)(int64_t, char*, std::size_t), int64_t time) {
    char buffer[32];
    format(time, buffer, sizeof buffer);
    return buffer;
}
} // namespace

std::vector<float> PdfDataTable::columnWidths(const PdfLogSource& source) {
    std::vector<float> widths;
    const int columns = 1 + source.columnCount();
    for (int column = 0; column < columns; ++column) {
        switch (kindOf(source, column)) {
        case ColumnKind::Number:
            widths.push_back(kNumberWidth);
            break;
        case ColumnKind::Date:
            widths.push_back(kDateWidth);
            break;
        case ColumnKind::Time:
            widths.push_back(kTimeWidth);
            break;
        case ColumnKind::Channel:
            widths.push_back(source.isPercentChannel(channelOf(column)) ? kPercentWidth
                                                                        : kChannelWidth);
            break;
        case ColumnKind::Further:
            widths.push_back(kFurtherWidth);
            break;
        }
    }
    // Three and four channels need more than a block: narrower columns rather than a block that
    // runs into its neighbour.
    const float total = std::accumulate(widths.begin(), widths.end(), 0.0f);
    // With three channels of the wider kind the sum is 307.68, so each width is multiplied by 285
    // / 307.68 and a channel column shrinks from 51.52 to about 47.72. The total is taken before
    // the loop because the loop changes the widths.
    if (total > kBlockWidth) {
        for (float& width : widths)
            width *= kBlockWidth / total;
    }
    return widths;
}

// Must give one text per entry of columnWidths(), in the same order: drawBlock() indexes both
// lists with one counter. columnTitle() already returns code page text, so only the number
// column's title is converted here.
std::vector<std::string> PdfDataTable::headerTexts(const PdfLogSource& source) {
    std::vector<std::string> texts{
        source.eightBit(PdfReportTexts::kNumberColumn.get(source.language()))};
    for (int c = 0; c < source.columnCount(); ++c)
        texts.push_back(source.columnTitle(c));
    return texts;
}

std::string PdfDataTable::cellText(const PdfLogSource& source, int row, int column) {
    switch (kindOf(source, column)) {
    case ColumnKind::Number:
        return std::to_string(row + 1);
    case ColumnKind::Date:
        return timeText(TimeTexts::dateText, source.rowTime(row));
    case ColumnKind::Time:
        return timeText(TimeTexts::timeOfDayText, source.rowTime(row));
    case ColumnKind::Channel:
        return valueText(source.value(channelOf(column), row));
    case ColumnKind::Further:
        // Every further column shows the mark, whichever channel of the row is in alarm.
        return source.isRowInTableAlarm(row) ? PdfReportTexts::kAlarmMark : "";
    }
    return {};
}

// A full block of 43 rows is 23.4 + 16 × 43 = 711.4 points high. The header band takes 18 of the
// 23.4, which leaves 5.4 below the last row.
float PdfDataTable::blockHeight(int rows) {
    return kBlockHead + kRowPitch * float(rows);
}

void PdfDataTable::draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y,
                        int first, int last) {
    canvas.sectionTitle(x, y, kWidth,
                        source.eightBit(PdfReportTexts::kDataTitle.get(source.language())));
    // A range without rows, such as the 1 .. 0 that PdfPagination gives for the summary page,
    // leaves only the title.
    if (last < first)
        return;
    const float top = y - PdfCanvas::kSectionTitleHeight - kTitleToBlock;
    constexpr int kPerBlock = PdfPagination::kRowsPerBlock;
    // Rows 1 .. 60 become blocks 1 .. 43 and 44 .. 60. The second block takes all that is left, so
    // the caller must pass at most 86 rows.
    drawBlock(canvas, source, x, top, first, std::min(last, first + kPerBlock - 1));
    if (last >= first + kPerBlock)
        drawBlock(canvas, source, x + kSecondBlockOffset, top, first + kPerBlock, last);
}

// A column title wider than its column (a Chinese channel title with its full-width brackets)
// would run into the next one: it is made smaller until it fits, with a point of room either side.
float PdfDataTable::headerSize(const PdfCanvas& canvas, const std::string& title, float width) {
    const float room = width - 2;
    const float natural = canvas.mixedWidth(kHeaderSize, title);
    if (natural <= room || natural <= 0)
        return kHeaderSize;
    // A title 60 points wide in a column of 51.52 has 49.52 of room and is shown at 12 × 49.52 /
    // 60, about 9.9. The size stops at 6, so a title more than twice as wide as its room still
    // overruns.
    return std::max(kMinHeaderSize, kHeaderSize * room / natural);
}

void PdfDataTable::drawBlock(const PdfCanvas& canvas, const PdfLogSource& source, float x,
                             float top, int first, int last) {
    const int rows = last - first + 1;
    const float bottom = top - blockHeight(rows);
    canvas.roundedFrame(x, top, kBlockWidth, blockHeight(rows), kRadius);
    const float headerLine = top - kHeaderHeight;
    const std::vector<float> widths = columnWidths(source);
    const std::vector<std::string> headers = headerTexts(source);

    float left = x;
    for (size_t column = 0; column < widths.size(); ++column) {
        const float size = headerSize(canvas, headers[column], widths[column]);
        const float headerWidth = canvas.mixedWidth(size, headers[column]);
        canvas.mixedText(size, left + (widths[column] - headerWidth) / 2,
                         headerLine + kHeaderBaselineGap, headers[column]);
        left += widths[column];
        // The line marks the right edge of a column; after the last one the frame itself closes
        // the block.
        if (column + 1 < widths.size())
            canvas.line(left, headerLine, left, bottom, 1, PdfCanvas::kBlack);
    }
    for (int k = 1; k <= rows; ++k) {
        // For first = 44 and k = 1 this is index 43, which cellText() numbers 44 again.
        const int row = first + k - 2; // 0-based
        // Row k reaches down to headerLine - 16 × k, and its text stands 2 points above that edge.
        const float baseline = kCellBaselineGap + (headerLine - kRowPitch * float(k));
        // The red cells first: the texts go over them.
        left = x;
        for (size_t column = 0; column < widths.size(); ++column) {
            if (kindOf(source, int(column)) == ColumnKind::Channel &&
                source.isTableAlarm(channelOf(int(column)), row))
                canvas.filledBox(left + 1, baseline - kCellBaselineGap + 1, widths[column] - 2,
                                 kRowPitch - 2, kAlarmFill);
            left += widths[column];
        }
        PdfTextRun cells(canvas, canvas.fonts().latin, kCellSize);
        left = x;
        for (size_t column = 0; column < widths.size(); ++column) {
            const std::string text = cellText(source, row, int(column));
            if (!text.empty())
                cells.showCentred(left, widths[column], baseline, text);
            left += widths[column];
        }
    }
}
