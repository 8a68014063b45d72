#pragma once

#include "reports/print/LaidOutLine.h"
#include "reports/print/PrintFonts.h"
#include "reports/print/PrintedLayout.h"

#include <QString>
#include <vector>

class Log;
class PrintedGraph;
class QPainter;

// The printed report of a log: summary pages, data table pages and the graph page, measured
// for a printable rectangle and drawn page by page into any painter that is mapped to logical
// units of 0.25 mm from the paper's top-left corner (a printer, a PDF file, the preview).
class PrintedReport {
public:
    // The log and the graph outlive the report; without a graph the graph page shows only its
    // header.
    PrintedReport(const Log& log, int lang, const PrintFonts& fonts, PrintedGraph* graph);

    const PrintedLayout& measure(const QRect& pageUnits);
    const PrintedLayout& layout() const { return layout_; }
    // Page 1 to the page count of the last measurement.
    void drawPage(QPainter& painter, int page) const;
    // The print job's name: the report title and the log's title.
    QString documentName() const;
    const Log& log() const { return log_; }

    // The logo is this many units wide at the page's top-left.
    static constexpr int kLogoWidth = 200;

private:
    int summaryHeight() const;
    int dataTop() const;
    int lineHeight(const QFont& font) const;
    int headingHeight() const;
    int titleBlockHeight() const;
    int noteRoom() const;

    void drawLogo(QPainter& painter) const;
    void drawSummaryPage(QPainter& painter, int page) const;
    int drawTitleBlock(QPainter& painter, int y) const;
    int drawHeading(QPainter& painter, const QString& heading, int y) const;
    int drawLines(QPainter& painter, const std::vector<QString>& lines, int y) const;
    int drawPageHeader(QPainter& painter) const;
    void drawInformationBlock(QPainter& painter, int y) const;
    QStringList noteLines() const;
    void layOutPageTexts();

    const Log& log_;
    int lang_;
    PrintFonts fonts_;
    PrintedGraph* graph_;
    PrintedLayout layout_;
    std::vector<QString> setupLines_;
    std::vector<QString> statisticsLines_;
    // The data and graph pages' header and information block, laid out by measure().
    std::vector<LaidOutLine> headerLines_;
    std::vector<LaidOutLine> setupColumn_;
    std::vector<LaidOutLine> statisticsColumn_;
};
