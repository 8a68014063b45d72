#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

// The texts of a graph that the layout fits into the graph's room, so that none runs into
// another graph: the value-axis title with its legend bar (the whole title, the channel's name
// alone, either smaller, or nothing), and the note that the curve cannot be drawn.
struct ChartFittedTexts {
    QStringList valueTitle;       // empty: neither title nor legend bar
    bool smallValueTitle = false; // in the label font instead of the title font
    QPoint valueTitleStart;       // the turned title's first line starts here, reading upwards
    QRect valueTitleRect;
    QRect legendRect;
    QRect notShownRect; // empty: no note
    bool smallNotShown = false;
};
