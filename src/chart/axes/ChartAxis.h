#pragma once

#include "chart/axes/ChartAxisScale.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class ChartGraph;

// One axis of a graph: its scale, its title and the sizes the layout measured for it. The row
// axis runs along the rows of the log, the value axis along the channel's values.
class ChartAxis {
public:
    enum Kind : uint8_t { RowAxis = 1, ValueAxis = 2 };

    ChartAxis(Kind kind, ChartGraph* owner);

    bool isRowAxis() const { return kind == RowAxis; }
    void setTitle(const QString& text) { title = QStringList{text}; }
    // The label format for the scale's decimals, 0 to 9 places.
    void updateLabelFormat();
    // A tick value as its label reads: the label format applied to the value.
    QString labelText(double value) const;

    ChartAxisScale scale;
    QStringList title;
    Kind kind;
    ChartGraph* owner;
    DecimalValue fullMinimum;
    DecimalValue fullMaximum;
    int labelWidth = 50;
    int labelHeight = 10;
    int pixelsNeeded = 50; // per division
    int tickGap = 4;       // between the axis line and its labels
    int outerGap = 5;
    int pixelsPerDivision = 0;
    QRect hitRect; // the band of the labels: below the plot (row axis), left of it (value axis)
    int titleWidth = 10;
    int titleHeight = 10;
    QString labelFormat = QStringLiteral("%.0f");
};
