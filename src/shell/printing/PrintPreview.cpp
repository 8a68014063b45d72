/*
 * Paints a measured report as a column of pages in a scroll area. report_ is borrowed from the
 * caller, while geometry_ turns paper size, zoom and page count into positions in pixels. A change
 * of report or zoom updates geometry_, then the scroll bars, then asks for a repaint. Painting
 * takes the pages for the current scroll position and lets the report draw each one in its own
 * units.
 */
#include "shell/printing/PrintPreview.h"

#include "reports/print/PrintedReport.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QColor kBackground(192, 192, 192);
const QColor kFrame(100, 100, 100);
constexpr int kFrameOut = 2;

// Screen pixels in a tenth of a millimetre.
double pixelsPerTenth(const QWidget& widget) {
    // An inch has 254 tenths of a millimetre, so 96 dpi gives about 0.378 pixels.
    return widget.logicalDpiX() / 254.0;
}

} // namespace

// Starts with A4 portrait, 2100 by 2970 tenths of a millimetre, until setReport() brings the
// printer's paper.
PrintPreview::PrintPreview(QWidget* parent)
    : QAbstractScrollArea(parent), geometry_(QSize(2100, 2970), pixelsPerTenth(*this)) {
    setObjectName(QStringLiteral("CKVPreView"));
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent()
    // relies on them to take the focus.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    hide();
}

void PrintPreview::setReport(PrintedReport* report, QSize paperTenths) {
    report_ = report;
    // The zoom stays; only opening the preview sets it back to 100.
    const int zoom = geometry_.zoom();
    geometry_ = PreviewGeometry(paperTenths, pixelsPerTenth(*this));
    geometry_.setZoom(zoom, true);
    // The geometry keeps one page even without a report; paintEvent() stops before drawing it.
    geometry_.setPageCount(report ? report->layout().pageCount() : 1);
    updateScrollBars();
    viewport()->update();
}

void PrintPreview::setZoom(int percent, bool force) {
    if (!report_)
        return;
    if (!geometry_.setZoom(percent, force))
        return;
    updateScrollBars();
    viewport()->update();
}

void PrintPreview::fitPageHeight() {
    setZoom(geometry_.fitHeightZoom(viewport()->height()), false);
}

void PrintPreview::fitPageWidth() {
    setZoom(geometry_.fitWidthZoom(viewport()->width()), false);
}

void PrintPreview::updateScrollBars() {
    const QSize total = geometry_.totalSize();
    const QSize client = viewport()->size();
    // A page area smaller than the view gives a range of 0 to 0, never a negative one: 600 pixels
    // in a view of 800 cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, total.height() - client.height()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(geometry_.pageStep());
    horizontalScrollBar()->setSingleStep(PreviewGeometry::kLineStep);
    verticalScrollBar()->setSingleStep(PreviewGeometry::kLineStep);
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintPreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kBackground);
    if (!report_)
        return;
    const QSize client = viewport()->size();
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const PageRange pages = geometry_.visiblePages(scroll.y(), client);
    for (int page = pages.first; page <= pages.last; ++page)
        paintPage(painter, page, geometry_.pageOrigin(page, client) - scroll);
}

void PrintPreview::paintPage(QPainter& painter, int page, QPoint origin) const {
    const QSize size = geometry_.pagePixels();
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::white);
    // The frame reaches two pixels beyond the page on each side: a 200 by 300 page gets a 204 by
    // 304 rectangle.
    painter.drawRect(
        QRect(origin - QPoint(kFrameOut, kFrameOut), size + QSize(2 * kFrameOut, 2 * kFrameOut)));
    painter.save();
    // The clip is given in view pixels, so it must be set before the painter is moved and scaled
    // to the report's units. The surrounding save and restore keep all three from affecting the
    // next page.
    painter.setClipRect(QRect(origin, size));
    painter.translate(origin);
    painter.scale(geometry_.pixelsPerUnit(), geometry_.pixelsPerUnit());
    report_->drawPage(painter, page);
    painter.restore();
}

void PrintPreview::wheelEvent(QWheelEvent* event) {
    // Ctrl must be the only modifier. The event is accepted even without vertical movement, so a
    // Ctrl+wheel step never scrolls.
    if (event->modifiers() == Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0)
            setZoom(PreviewGeometry::wheelZoom(geometry_.zoom(), delta), false);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PrintPreview::mouseMoveEvent(QMouseEvent* event) {
    // Moving the pointer over the pages is enough to give the preview the keyboard focus.
    setFocus();
    QAbstractScrollArea::mouseMoveEvent(event);
}
