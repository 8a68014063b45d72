#pragma once

#include <QBrush>
#include <QPen>

// The pens and brushes the chart draws with, the same on the screen and on a page: a dashed
// grey grid, black axes, one colour per channel, red alarm parts and lines, a dotted blue
// read-out cursor.
struct ChartPens {
    // A chart shows at most four channels, the most a log carries.
    static constexpr int kChannelColours = 4;

    QPen grid;
    QPen axis;
    QPen curves[kChannelColours];
    QPen alarmCurve;
    QPen alarmLine;
    QPen marker; // the point of a channel with one sample
    QPen cursor;
    QBrush stripes;
    QBrush splitterHighlight;

    static ChartPens standard();
};
