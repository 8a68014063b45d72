/*
 * Turns paper size, screen resolution, zoom and page count into the pixel sizes and positions of a
 * scrolled preview. pagePixels() is the base: the scroll area, the page step, the page origins and
 * the visible range are computed from it, so they change together with the zoom. Nothing is
 * cached, and a caller asks again after changing the zoom, the paper or the page count.
 */
#include "reports/print/PreviewGeometry.h"

#include "reports/print/PrintPageGeometry.h"

#include <algorithm>

namespace {

int clampZoom(int percent) {
    return std::clamp(percent, PreviewGeometry::kMinZoom, PreviewGeometry::kMaxZoom);
}

} // namespace

bool PreviewGeometry::setZoom(int percent, bool force) {
    // Clamping before the comparison makes a step beyond the limit count as no change: at 800,
    // asking for 880 returns false.
    percent = clampZoom(percent);
    if (percent == zoom_ && !force)
        return false;
    zoom_ = percent;
    return true;
}

int PreviewGeometry::wheelZoom(int zoom, int delta) {
    const double factor = delta < 0 ? 0.9 : 1.1;
    // Truncation cannot stall the zoom at its lower end: 10 x 1.1 still gives 11.
    return clampZoom(int(zoom * factor));
}

// The room of the client less the border, in tenths of a millimetre, as a percentage of the
// paper's; the small addition keeps an exact fit from truncating to one percent less.
int PreviewGeometry::fitZoom(int clientPixels, int paperTenths) const {
    if (paperTenths <= 0 || pixelsPerTenth_ <= 0)
        return zoom_;
    const double tenths = (clientPixels - kFitBorder) / pixelsPerTenth_;
    // With 0.5 pixels per tenth, a client of 1016 pixels has room for 1000 / 0.5 = 2000 tenths; a
    // paper of 2970 then gives 67 percent. The result is not clamped here; setZoom() does that.
    return int(tenths * 100 / paperTenths + 1e-9);
}

int PreviewGeometry::fitHeightZoom(int clientHeight) const {
    return fitZoom(clientHeight, paper_.height());
}

int PreviewGeometry::fitWidthZoom(int clientWidth) const {
    return fitZoom(clientWidth, paper_.width());
}

QSize PreviewGeometry::pagePixels() const {
    const double scale = pixelsPerTenth_ * zoom_ / 100.0;
    return QSize(int(paper_.width() * scale), int(paper_.height() * scale));
}

double PreviewGeometry::pixelsPerUnit() const {
    return pixelsPerTenth_ * zoom_ / 100.0 * PrintPageGeometry::kTenthsPerUnit;
}

QSize PreviewGeometry::totalSize() const {
    const QSize page = pagePixels();
    // One gap more than there are pages, since the outer border has gaps too: three pages have
    // four.
    return QSize(page.width() + 2 * kGap, page.height() * pageCount_ + kGap * pageCount_ + kGap);
}

int PreviewGeometry::pageStep() const {
    const int height = pagePixels().height();
    return pageCount_ == 1 ? height / 10 : height + kGap;
}

int PreviewGeometry::pagesHeight() const {
    return pagePixels().height() * pageCount_ + kGap * (pageCount_ - 1);
}

QPoint PreviewGeometry::firstPageOrigin(QSize client) const {
    const QSize page = pagePixels();
    const int x = page.width() < client.width() ? (client.width() - page.width()) / 2 : kGap;
    // Centring compares the pages without the outer gaps, which is why pagesHeight() counts just
    // the gaps between pages.
    const int y = pagesHeight() < client.height() ? (client.height() - pagesHeight()) / 2 : kGap;
    return QPoint(x, y);
}

QPoint PreviewGeometry::pageOrigin(int page, QSize client) const {
    return firstPageOrigin(client) + QPoint(0, (page - 1) * (pagePixels().height() + kGap));
}

PageRange PreviewGeometry::visiblePages(int scrollY, QSize client) const {
    const int pitch = std::max(1, pagePixels().height() + kGap);
    const int top = firstPageOrigin(client).y();
    // A page and the gap below it form one pitch. With pages 292 pixels high, the pitch is 300;
    // for top 8, scroll position 650 and a client 500 high, the first page is 642 / 300 + 1 = 3
    // and the last 1142 / 300 + 1 = 4.
    const int first = (scrollY - top) / pitch + 1;
    const int last = (scrollY + client.height() - top) / pitch + 1;
    // The page count is at least 1, which keeps the bounds of the clamp in order.
    return {std::clamp(first, 1, pageCount_), std::clamp(last, 1, pageCount_)};
}
