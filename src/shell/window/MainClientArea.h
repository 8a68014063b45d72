#pragma once

#include "shell/window/MainPaneLayout.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

// The main window's client area below the tool bar: it places the tree, the data table, the tab
// window, the message line and the progress bar, and drags the two splitters between the panes.
class MainClientArea : public QWidget {
    Q_OBJECT

public:
    explicit MainClientArea(QWidget* parent = nullptr);

    // The three panes, placed from left to right.
    void setPanes(QWidget* tree, QWidget* table, QWidget* tabs);
    QLabel* messageLine() const { return messageLine_; }
    QProgressBar* progressBar() const { return progressBar_; }

    void showProgress(bool shown);
    bool isProgressShown() const { return progressShown_; }
    // The button beside the progress bar that cancels a file's load; it shows only while the
    // progress bar does.
    QToolButton* cancelButton() const { return cancelButton_; }
    void showCancel(bool shown);
    bool isCancelShown() const { return cancelShown_ && progressShown_; }
    void retranslate(int lang);

    const MainPaneLayout& paneLayout() const { return layout_; }
    // The geometry of every child again (after a drag or a change of the progress bar).
    void placeChildren();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MainPaneLayout layout_;
    QWidget* tree_ = nullptr;
    QWidget* table_ = nullptr;
    QWidget* tabs_ = nullptr;
    QLabel* messageLine_;
    QProgressBar* progressBar_;
    QToolButton* cancelButton_;
    bool progressShown_ = false;
    bool cancelShown_ = false;
    MainPaneLayout::Gap dragging_ = MainPaneLayout::Gap::None;
};
