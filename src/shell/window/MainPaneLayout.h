#pragma once

#include <QRect>
#include <QSize>

// Where the panes of the main window's client area go: the tree of logs on the left, the data
// table beside it, the tab window to the right edge, the message line along the bottom with the
// progress bar after it. The two 2-pixel gaps between the panes are splitters.
class MainPaneLayout {
public:
    static constexpr int kGap = 2;
    static constexpr int kTop = 1; // one pixel below the tool bar
    static constexpr int kMessageHeight = 16;
    static constexpr int kMessageLeft = 3;
    static constexpr int kRightMargin = 2;
    static constexpr int kBottomMargin = 2;
    static constexpr int kInitialTreeWidth = 140;
    static constexpr int kInitialTableWidth = 400;
    static constexpr int kMinTreeWidth = 60;
    static constexpr int kTreeRoomRight = 450;  // the tree ends at most this far from the right
    static constexpr int kTableRoomRight = 250; // the table ends at most this far from the right
    static constexpr int kMinTableWidth = 100;
    // While a file loads the progress bar takes this share of the message row.
    static constexpr int kProgressWidthPercent = 30;
    // The button that cancels a file's load, at the end of the progress bar's share.
    static constexpr int kCancelWidth = 64;

    enum class Gap { None, TreeTable, TableTabs };

    struct Panes {
        QRect tree;
        QRect table;
        QRect tabs;
        QRect message;
        QRect progress; // empty while the progress bar is hidden
        QRect cancel;   // empty while the cancel button is hidden
    };

    // The cancel button shows only with the progress bar.
    Panes place(QSize client, bool progressShown, bool cancelShown = false) const;
    // The splitter under a point of the client area.
    Gap gapAt(QPoint point, QSize client) const;
    // Dragging the first splitter: the tree's right edge goes to mouse x - 1 within its limits,
    // the table keeps its width and moves along, its right edge kept within the window's room.
    void dragTreeTableGap(int mouseX, int windowWidth);
    // Dragging the second splitter: the table's right edge goes to mouse x - 1 within its limits.
    void dragTableTabsGap(int mouseX, int windowWidth);

    int treeWidth() const { return treeWidth_; }
    int tableWidth() const { return tableWidth_; }

private:
    int tableLeft() const { return treeWidth_ + kGap; }

    int treeWidth_ = kInitialTreeWidth;
    int tableWidth_ = kInitialTableWidth;
};
