#pragma once

#include <QFont>

// The fonts the chart draws with, handed in by whoever holds it (the main window gives the
// shared fonts, a report may give its own). The vertical title font is drawn turned by the
// painter, so it is an ordinary font here.
struct ChartFonts {
    QFont label;         // tick labels and the read-out
    QFont title;         // the row-axis title
    QFont verticalTitle; // the value-axis titles, drawn turned by 90 degrees
    QFont notShown;      // the text shown where a graph cannot be drawn

    // The application font at pixel heights 13, 21, 21 and 25.
    static ChartFonts defaults();
};
