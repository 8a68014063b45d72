/*
 * Computes the rectangles of the client area from its size and two stored widths, treeWidth_ and
 * tableWidth_. place() and gapAt() change nothing; the two drag methods alter the widths within
 * limits, and the caller then places the children again to make the drag visible.
 */
#include "shell/window/MainPaneLayout.h"

#include <algorithm>

MainPaneLayout::Panes MainPaneLayout::place(QSize client, bool progressShown,
                                            bool cancelShown) const {
    const int width = client.width();
    const int messageTop = client.height() - kBottomMargin - kMessageHeight;
    // The clamp keeps the pane height at 0 or more in a very low window.
    const int paneBottom = std::max(kTop, messageTop - kGap);
    const int paneHeight = paneBottom - kTop;
    Panes panes;
    panes.tree = QRect(0, kTop, treeWidth_, paneHeight);
    panes.table = QRect(tableLeft(), kTop, tableWidth_, paneHeight);
    // QRect::right() is the last pixel inside, hence the + 1: a table at 100 with width 200 ends
    // at 299, and the tabs start at 300 + kGap.
    const int tabsLeft = panes.table.right() + 1 + kGap;
    panes.tabs = QRect(tabsLeft, kTop, std::max(0, width - tabsLeft), paneHeight);

    const int messageRight = width - kRightMargin; // one past the last pixel
    int messageWidth = std::max(0, messageRight - kMessageLeft);
    if (progressShown) {
        const int progressWidth = messageWidth * kProgressWidthPercent / 100;
        // The gap comes off the message here and is added back for progressLeft, so the progress
        // area starts its full width before messageRight and then loses kGap at its right end.
        messageWidth -= progressWidth + kGap;
        const int progressLeft = kMessageLeft + messageWidth + kGap;
        int progressRight = messageRight - kGap; // one past the last pixel
        if (cancelShown) {
            // The button is cut from the right end of the progress area. If that is narrower than
            // kCancelWidth, the button takes it whole and the bar gets width 0.
            const int cancelLeft = std::max(progressLeft, progressRight - kCancelWidth);
            panes.cancel =
                QRect(cancelLeft, messageTop, progressRight - cancelLeft, kMessageHeight);
            progressRight = std::max(progressLeft, cancelLeft - kGap);
        }
        panes.progress = QRect(progressLeft, messageTop, std::max(0, progressRight - progressLeft),
                               kMessageHeight);
    }
    panes.message = QRect(kMessageLeft, messageTop, std::max(0, messageWidth), kMessageHeight);
    return panes;
}

MainPaneLayout::Gap MainPaneLayout::gapAt(QPoint point, QSize client) const {
    // The progress flag only affects the message row, so false serves for finding the panes' rows.
    const Panes panes = place(client, false);
    if (point.y() < panes.tree.top() || point.y() > panes.tree.bottom())
        return Gap::None;
    const int x = point.x();
    if (x >= treeWidth_ && x < tableLeft())
        return Gap::TreeTable;
    const int tableRight = tableLeft() + tableWidth_;
    if (x >= tableRight && x < tableRight + kGap)
        return Gap::TableTabs;
    return Gap::None;
}

void MainPaneLayout::dragTreeTableGap(int mouseX, int windowWidth) {
    // The lower limit wins when the window is too narrow for both.
    treeWidth_ = std::max(kMinTreeWidth, std::min(mouseX - 1, windowWidth - kTreeRoomRight));
    const int maxRight = windowWidth - kTableRoomRight;
    // The table only shrinks here, when its right edge would pass maxRight; dragging back does not
    // widen it again.
    tableWidth_ = std::max(0, std::min(tableWidth_, maxRight - tableLeft()));
}

// As with the tree, the minimum width wins over the room kept on the right.
void MainPaneLayout::dragTableTabsGap(int mouseX, int windowWidth) {
    const int right =
        std::max(tableLeft() + kMinTableWidth, std::min(mouseX - 1, windowWidth - kTableRoomRight));
    tableWidth_ = right - tableLeft();
}
