#pragma once

#include <QFont>

// The three fonts of a printed page, handed in by whoever prints (the window gives its shared
// fonts). Their pixel sizes are taken as logical units of the page, so the label font of 13 is
// 3.25 mm high on paper.
struct PrintFonts {
    QFont label;   // the information block and the data table
    QFont body;    // the summary's lines and the header of the data and graph pages
    QFont heading; // the summary's title block and section headings

    // The application font at pixel heights 13, 21 and 30.
    static PrintFonts defaults();
    // The same faces without hinting, so that the screen measures what paper shows.
    PrintFonts forPaper() const;
};
