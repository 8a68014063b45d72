#pragma once

#include "reports/print/PreviewGeometry.h"

#include <QAbstractScrollArea>

class PrintedReport;

// The print preview: the pages of the printed report page below page on grey, at a zoom of
// 10 to 800 percent, drawn by the report's own page routine. Ctrl+wheel zooms; the arithmetic
// lives in PreviewGeometry.
class PrintPreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PrintPreview(QWidget* parent = nullptr);

    // The measured report to show (it outlives its use here) on paper of that size; null shows
    // nothing.
    void setReport(PrintedReport* report, QSize paperTenths);
    const PreviewGeometry& geometry() const { return geometry_; }

    // Clamped to 10 ... 800; the view is drawn again when the zoom changes or force is given.
    void setZoom(int percent, bool force);
    void fitPageHeight();
    void fitPageWidth();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    void paintPage(QPainter& painter, int page, QPoint origin) const;

    PrintedReport* report_ = nullptr;
    PreviewGeometry geometry_;
};
