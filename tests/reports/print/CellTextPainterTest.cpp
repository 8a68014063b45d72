#include "reports/print/CellTextPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Drawn from cached glyphs, a cell's text takes the room the font gives it and the same
// pixels as when the painter lays it out; a text the cache does not hold (Chinese) is drawn as
// usual.
TEST(CellTextPainter, DrawsCellTextsAsThePainterWould) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(21);
    CellTextPainter cells(font);
    const QFontMetricsF metrics(font);
    for (const QString& text : {QStringLiteral("2024-03-05"), QStringLiteral("08:35:00"),
                                QStringLiteral("-12.5"), QStringLiteral("不可用")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_NEAR(cells.width(text), metrics.horizontalAdvance(text), 0.5);
        QImage cached(300, 40, QImage::Format_RGB32);
        QImage laidOut(300, 40, QImage::Format_RGB32);
        cached.fill(Qt::white);
        laidOut.fill(Qt::white);
        {
            QPainter painter(&cached);
            cells.draw(painter, QPointF(5, 30), text);
        }
        {
            QPainter painter(&laidOut);
            painter.setFont(font);
            painter.drawText(QPointF(5, 30), text);
        }
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < cached.height(); ++y) {
            for (int x = 0; x < cached.width(); ++x) {
                differing += cached.pixel(x, y) != laidOut.pixel(x, y);
                inked += laidOut.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        EXPECT_GT(inked, 50);
        EXPECT_LT(differing, inked / 10);
    }
}

} // namespace
