#pragma once

#include "reports/print/PrintParts.h"

#include <QPoint>
#include <QSize>

// The arithmetic of the print preview: the zoom and its steps, the scroll sizes and steps,
// where each page stands in the view and which pages are visible. Sizes on screen are pixels;
// the paper is in tenths of a millimetre, shown at zoom percent of its size on the screen.
class PreviewGeometry {
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 800;
    static constexpr int kGap = 8;        // pixels around and between the pages
    static constexpr int kLineStep = 50;  // pixels of one line scroll
    static constexpr int kFitBorder = 16; // pixels the fitted page leaves free

    // pixelsPerTenth: screen pixels in a tenth of a millimetre.
    PreviewGeometry(QSize paperTenths, double pixelsPerTenth)
        : paper_(paperTenths), pixelsPerTenth_(pixelsPerTenth) {}

    void setPaper(QSize paperTenths) { paper_ = paperTenths; }
    QSize paper() const { return paper_; }
    void setPageCount(int count) { pageCount_ = count < 1 ? 1 : count; }
    int pageCount() const { return pageCount_; }

    int zoom() const { return zoom_; }
    // Clamped to 10 ... 800; true when the zoom changed or force is given (the view is then
    // drawn again and its scroll sizes set).
    bool setZoom(int percent, bool force);
    // The zoom after a Ctrl+wheel turn: toward the user (negative delta) x 0.9, away x 1.1,
    // truncated and clamped.
    static int wheelZoom(int zoom, int delta);
    int fitHeightZoom(int clientHeight) const;
    int fitWidthZoom(int clientWidth) const;

    // A page at the current zoom.
    QSize pagePixels() const;
    // Logical units of the page (0.25 mm) in pixels at the current zoom.
    double pixelsPerUnit() const;
    // The scrolled area: every page with the gaps.
    QSize totalSize() const;
    // One page step: a tenth of the page for a single page, else a page and its gap.
    int pageStep() const;

    // The first page's top-left corner in a client of that size, before scrolling: 8 pixels
    // in, or centred where the pages are smaller than the client.
    QPoint firstPageOrigin(QSize client) const;
    // Page i's top-left corner, 1-based.
    QPoint pageOrigin(int page, QSize client) const;
    // The pages that show in the client at that vertical scroll position.
    PageRange visiblePages(int scrollY, QSize client) const;

private:
    int pagesHeight() const;
    int fitZoom(int clientPixels, int paperTenths) const;

    QSize paper_;
    double pixelsPerTenth_;
    int zoom_ = 100;
    int pageCount_ = 1;
};
