#include "chart/ChartPens.h"

namespace {

QPen dashedPen(const QColor& colour) {
    QPen pen(colour, 1, Qt::DashLine);
    pen.setCosmetic(false);
    return pen;
}

} // namespace

ChartPens ChartPens::standard() {
    ChartPens pens;
    pens.grid = dashedPen(QColor(160, 160, 160));
    pens.axis = QPen(QColor(0, 0, 0), 1);
    const QColor curves[kChannelColours] = {
        {4, 50, 128}, {4, 128, 50}, {128, 4, 50}, {50, 100, 228}};
    for (int k = 0; k < kChannelColours; ++k)
        pens.curves[k] = QPen(curves[k], 2);
    pens.alarmCurve = QPen(QColor(255, 0, 0), 2);
    pens.alarmLine = dashedPen(QColor(255, 0, 0));
    pens.marker = QPen(QColor(5, 60, 128), 5, Qt::SolidLine, Qt::RoundCap);
    pens.cursor = QPen(QColor(0, 0, 255), 1, Qt::DotLine);
    pens.stripes = QBrush(QColor(230, 230, 255));
    pens.splitterHighlight = QBrush(QColor(0, 0, 255));
    return pens;
}
