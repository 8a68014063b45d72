#pragma once

#include <QPoint>
#include <functional>
#include <memory>

class Log;
class QAction;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;
struct ChartState;

// What the mouse and the keys do on the chart: the read-out cursor (left click, arrow keys),
// panning a graph by dragging its value axis with the right button, wheel zoom on a value axis,
// the splitters between stacked graphs, double-clicks on the axes and the pop-up menus. The chart
// forwards its events here. The interaction reads and changes the chart's state; what needs the
// chart's own work (a layout, a new picture, the cursor row, news for the window) it asks of the
// chart through the Chart interface, and the pointer shape, the focus, repaints and the menus'
// parent go to the widget.
class ChartInteraction {
public:
    // The chart's operations the interaction calls.
    class Chart {
    public:
        virtual const Log* currentLog() const = 0;
        virtual void layoutChart() = 0;
        virtual void layoutGraph(int index) = 0;
        // The picture is drawn anew at the next paint.
        virtual void redraw() = 0;
        virtual void setCursorRow(int row) = 0;
        virtual void showGraph(int index) = 0;
        virtual void resetGraphView(int index) = 0;
        // News for the window that holds the chart.
        virtual void wantRangeDialog() = 0;
        virtual void wantChannelToggled(int channel) = 0;

    protected:
        ~Chart() = default;
    };

    // Shows a menu at a global point and returns the chosen action, none when dismissed.
    using MenuRunner = std::function<QAction*(QMenu& menu, QPoint globalPos)>;

    // All three outlive the interaction.
    ChartInteraction(ChartState& state, Chart& chart, QWidget& widget);

    void mousePress(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    void mouseDoubleClick(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    void wheel(const QWheelEvent& event);
    // False for a key the chart leaves to the default handling.
    bool keyPress(const QKeyEvent& event);
    // The cursor lines and the splitter highlights over the chart's picture.
    void drawOverlay(QPainter& painter) const;

    // The menu a right click at a point opens, none when there is nothing to offer; the chart
    // remembers which menu it is for the choice.
    std::unique_ptr<QMenu> contextMenu(QPoint point);
    // Runs the item of that id of the menu last built.
    void runMenuChoice(int id);
    void setMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

    bool axisDragActive() const { return axisDragActive_; }
    bool splitterDragActive() const { return splitterDragActive_; }
    int splitterIndex() const { return splitterIndex_; }

private:
    enum class MenuKind { None, Graph, HiddenGraphs };

    void leftPress(QPoint point);
    bool startSplitterDrag(QPoint point);
    void cursorClick(QPoint point);
    void rightPress(QPoint point);
    void rightRelease(QPoint point, QPoint globalPos);
    void openContextMenu(QPoint point, QPoint globalPos);
    void showHiddenGraph(int index);
    void dragAxis(QPoint point);
    void dragSplitter(QPoint point);
    void hoverSplitters(QPoint point);
    void clearDragFlags();

    // The first visible graph whose frame holds the point (edges included), or -1.
    int graphAt(QPoint point) const;
    // The first visible graph whose value-axis band holds the point, or -1.
    int valueAxisAt(QPoint point) const;
    // The visible graph, not the last visible one, whose splitter band holds the point, or -1.
    int splitterAt(QPoint point) const;

    ChartState& state_;
    Chart& chart_;
    QWidget& widget_;
    MenuRunner menuRunner_;
    QPoint pressPoint_;
    bool axisDragActive_ = false;
    bool axisDragMoved_ = false;
    int axisDragGraph_ = -1;
    bool splitterDragActive_ = false;
    int splitterIndex_ = -1;
    int menuGraph_ = -1;
    MenuKind menuKind_ = MenuKind::None;
};
