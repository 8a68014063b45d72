#pragma once

#include "ChartFonts.h"
#include "ChartGraph.h"

#include <QBrush>
#include <QPen>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

class ChartInteraction;
class ChartOwner;
class KVFile;
class LogList;

// The chart view of the current log: one graph per channel, either all in one plot sharing a
// value range (combined) or each in its own band (grouped), with alarm limits, grid and stripes.
// The screen shows a cached picture of the chart with the read-out cursor over it; the picture
// is drawn again only after a layout or a change of the display flags. Printing goes through the
// same draw().
class CChart : public QWidget {
    Q_OBJECT

public:
    enum CombineMode { Combined = 0, Grouped = 1 };
    static constexpr int kChannelColours = 4;

    struct Pens {
        QPen grid;
        QPen axis;
        QPen curves[kChannelColours];
        QPen alarmCurve;
        QPen alarmLine;
        QPen marker;
        QPen cursor;
        QBrush stripes;
        QBrush splitterHighlight;
    };

    // The chart reads the current log of logs; the owner labels the row ticks and hears the
    // interaction. Both outlive the chart.
    CChart(const LogList& logs, ChartOwner* owner, QWidget* parent = nullptr);
    ~CChart() override;

    // Graph i shows channel i; the height shares of all graphs are made equal again.
    ChartGraph* AddGraph(const QString& title, int axes);
    static void SetAxisTitle(ChartAxis* axis, const QString& text);
    void HideGraph(int index);
    void ShowGraph(int index);
    void SetCombineMode(int mode);
    void removeAllGraphs();

    void setShowGrid(bool on);
    void setShowStripes(bool on);
    void setShowAlarmLines(bool on);
    // Sets the language index and gives every graph its titles in that language.
    void setLanguage(int lang);
    void setFonts(const ChartFonts& fonts);

    // The graphs of the current log's channels, created afresh when rebuilding, else their
    // ranges brought up to the data; then the chart is laid out.
    void buildGraphs(bool rebuild);
    // The chart area from the widget's size, then every graph laid out.
    void layoutChart();
    // Every graph laid out for an area of a page (printing); layoutChart() restores the screen.
    void layoutChartIn(const QRect& area);
    // One graph laid out again after its view changed.
    void layoutGraph(int index);
    // The whole chart, for the screen picture and for a printer or a page.
    void draw(QPainter& painter, bool printing) const;
    // The cached picture is drawn anew at the next paint.
    void redraw();

    const KVFile* currentLog() const;
    ChartOwner* owner() const { return owner_; }
    const ChartFonts& fonts() const { return fonts_; }
    const Pens& pens() const { return pens_; }
    int graphCount() const { return int(graphs_.size()); }
    ChartGraph* graph(int index) const { return graphs_[size_t(index)].get(); }
    int combineMode() const { return combineMode_; }
    bool showGrid() const { return showGrid_; }
    bool showStripes() const { return showStripes_; }
    bool showAlarmLines() const { return showAlarmLines_; }
    int language() const { return language_; }
    const QRect& chartArea() const { return chartArea_; }
    int firstVisibleGraph() const { return firstVisibleGraph_; }
    int currentGraph() const { return currentGraph_; }
    int cursorRow() const { return cursorRow_; }
    bool cursorShown() const { return cursorShown_; }
    // Hides a graph that cannot be laid out, without a layout of its own.
    void hideGraphQuietly(int index);
    // Cursor points of every visible graph for the cursor row.
    void updateCursorPoints();

    // The read-out cursor on a row of the statistics range: the owner hears of it and only the
    // cursor lines are painted again.
    void SetCursorRow(int row);
    void showCursor() { cursorShown_ = true; }
    void setCurrentGraph(int index) { currentGraph_ = index; }
    // Both views of a graph back to their full ranges.
    void ResetGraphView(int index);
    ChartInteraction& interaction() { return *interaction_; }

    static constexpr int kPlotMarginLeft = 2;
    static constexpr int kPlotMarginTop = 0;
    static constexpr int kPlotMarginRight = 2;
    static constexpr int kPlotMarginBottom = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The read-out cursor over the picture; nothing until the cursor is built.
    virtual void drawCursor(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void renumberVisibleGraphs();
    void updateFirstVisibleGraph();
    void buildGraph(const KVFile& log, int channel, bool rebuild);
    void setGraphTitles(ChartGraph& graph, const KVFile& log) const;
    void renderPicture();

    // Display state, in the order the chart has always kept it.
    int combineMode_ = Combined;
    bool cursorShown_ = false;
    bool showGrid_ = true;
    bool showStripes_ = false;
    bool showAlarmLines_ = true;
    int language_ = 1;
    QColor background_{255, 255, 255};
    int cursorRow_ = 0;
    QRect chartArea_;
    std::vector<std::unique_ptr<ChartGraph>> graphs_;
    int currentGraph_ = 0;
    int firstVisibleGraph_ = -1;
    Pens pens_;

    // Presses, drags and the last context menu.
    std::unique_ptr<ChartInteraction> interaction_;
    bool notifyingCursor_ = false;

    const LogList& logs_;
    ChartOwner* owner_;
    ChartFonts fonts_;
    QPixmap picture_;
    bool pictureValid_ = false;
};
