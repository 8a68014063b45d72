/*
 * Sets the starting scale of a row or value axis and turns the scale's decimals into a printf
 * format for its tick labels.
 */
#include "chart/axes/ChartAxis.h"

#include <algorithm>

ChartAxis::ChartAxis(Kind kind, ChartGraph* owner)
    : title{kind == RowAxis ? QStringLiteral("Index") : QStringLiteral("Value")}, kind(kind),
      owner(owner) {
    scale.flags = kind == RowAxis ? ChartAxisScale::StackedLabels | ChartAxisScale::IntegerAxis
                                  : ChartAxisScale::AutoScaled;
    scale.minimumStep = 1;
    scale.minimumSpan = 0;
}

void ChartAxis::updateLabelFormat() {
    // The clamp keeps the places to one digit, as the format takes a single character: 2 decimals
    // give "%.2f".
    const int decimals = std::clamp(scale.decimals, 0, 9);
    labelFormat = QStringLiteral("%.") + QChar(u'0' + decimals) + u'f';
}

QString ChartAxis::labelText(double value) const {
    return QString::asprintf(labelFormat.toLatin1().constData(), value);
}
