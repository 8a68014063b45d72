/*
 * Draws the device box: a rounded frame with a centred title, then labels and values on either
 * side of a vertical line. draw() takes the labels from kDeviceRows and the values from values()
 * and hands both lists to boxRows(), so the two must keep the same row order.
 */
#include "reports/pdf/PdfDeviceBox.h"

#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfReportTexts.h"

#include <algorithm>

using namespace PdfReportTexts;

namespace {
constexpr float kRadius = 20; // also the height of the title band
constexpr float kTitleSize = 14;
constexpr float kTitleGapBelow = 3;
constexpr float kLabelColumnFactor = 1.2f;
constexpr float kLabelIndentFactor = 0.1f;
constexpr float kValueGap = 4;
} // namespace

std::vector<std::string> PdfDeviceBox::values(const PdfLogSource& source) {
    // Filled by row index, not by the order of the assignments, so each row constant must stay
    // below kDeviceRowCount.
    std::vector<std::string> values(kDeviceRowCount);
    values[NameRow] = source.loggerName();
    values[NoteRow] = source.note();
    values[ModelRow] = source.model();
    values[SerialRow] = source.serialNumber();
    values[IntervalRow] = source.intervalText();
    values[DurationRow] = source.durationText();
    values[HighLimitRow] = source.limitsList(LogPages::ChannelList::HighLimits);
    values[LowLimitRow] = source.limitsList(LogPages::ChannelList::LowLimits);
    values[StartRow] = source.firstTimeText();
    values[EndRow] = source.lastTimeText();
    return values;
}

void PdfDeviceBox::draw(const PdfCanvas& canvas, const PdfLogSource& source, float x, float y) {
    const int lang = source.language();
    canvas.roundedFrame(x, y, kWidth, kHeight, kRadius);
    const std::string title = source.eightBit(kDeviceTitle.get(lang));
    const float titleWidth = canvas.mixedWidth(kTitleSize, title);
    canvas.mixedText(kTitleSize, x + (kWidth - titleWidth) / 2, y - kRadius + kTitleGapBelow,
                     title);

    const std::vector<std::string> labels = source.labels(kDeviceRows);
    const float rowSize = PdfCanvas::kBoxRowSize;
    const float durationWidth = canvas.mixedWidth(rowSize, labels[DurationRow]);
    // The line is placed by the wider of the duration and high limit labels; the other labels are
    // not measured. With widths of 80 and 100 it stands at x + 120, the labels start at x + 8 and
    // the wider of the two ends at x + 108.
    const float labelColumn =
        std::max(durationWidth, canvas.mixedWidth(rowSize, labels[HighLimitRow]));
    const float separator = x + kLabelColumnFactor * labelColumn;
    canvas.line(separator, y - kRadius, separator, y - kHeight, 1, PdfCanvas::kBlack);
    canvas.boxRows(x + kLabelIndentFactor * durationWidth, separator + kValueGap, y - kRadius,
                   labels, values(source));
}
