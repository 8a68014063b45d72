/*
 * Arranges the children of the client area and lets the mouse move the two gaps between the panes.
 * The rectangles are computed by layout_; new panes, a resize, a drag and a change of the progress
 * bar or cancel button all end in placeChildren(), which hands them to the widgets. The mouse
 * handlers share dragging_, which a left press on a gap sets and the release resets.
 */
#include "shell/window/MainClientArea.h"

#include "shell/window/ShellTexts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>

MainClientArea::MainClientArea(QWidget* parent)
    : QWidget(parent),
      messageLine_(new QLabel(QString::fromUtf16(ShellTexts::kMessageLineStart), this)),
      progressBar_(new QProgressBar(this)), cancelButton_(new QToolButton(this)) {
    messageLine_->setObjectName(QStringLiteral("IDC_MESSAGE_LINE"));
    progressBar_->setObjectName(QStringLiteral("IDC_PROGRESS"));
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    cancelButton_->setObjectName(QStringLiteral("IDC_CANCEL_LOAD"));
    cancelButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cancelButton_->hide();
    retranslate(Language::index());
    // Without tracking, Qt sends move events only while a button is held, so hovering over a gap
    // would not change the cursor.
    setMouseTracking(true); // the resize cursor over the gaps
}

void MainClientArea::setPanes(QWidget* tree, QWidget* table, QWidget* tabs) {
    tree_ = tree;
    table_ = table;
    tabs_ = tabs;
    // All three must be non-null here. Qt hides a visible widget when its parent changes, so panes
    // set once the window is on screen need a show() from the caller.
    for (QWidget* pane : {tree, table, tabs})
        pane->setParent(this);
    placeChildren();
}

void MainClientArea::showProgress(bool shown) {
    if (shown == progressShown_)
        return;
    progressShown_ = shown;
    progressBar_->setVisible(shown);
    // The button depends on both flags, so it is updated here too: an earlier showCancel(true)
    // takes effect only now.
    cancelButton_->setVisible(isCancelShown());
    placeChildren();
}

void MainClientArea::showCancel(bool shown) {
    if (shown == cancelShown_)
        return;
    cancelShown_ = shown;
    cancelButton_->setVisible(isCancelShown());
    placeChildren();
}

void MainClientArea::retranslate(int lang) {
    cancelButton_->setText(ShellTexts::kCancelLoad.get(lang));
    cancelButton_->setToolTip(ShellTexts::kCancelLoadTip.get(lang));
}

void MainClientArea::placeChildren() {
    const MainPaneLayout::Panes panes = layout_.place(size(), progressShown_, isCancelShown());
    // A resize can come before setPanes(), while the panes are still null.
    if (tree_)
        tree_->setGeometry(panes.tree);
    if (table_)
        table_->setGeometry(panes.table);
    if (tabs_)
        tabs_->setGeometry(panes.tabs);
    messageLine_->setGeometry(panes.message);
    progressBar_->setGeometry(panes.progress);
    cancelButton_->setGeometry(panes.cancel);
}

void MainClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void MainClientArea::mousePressEvent(QMouseEvent* event) {
    // A press outside the gaps gives Gap::None, so no drag starts.
    if (event->button() == Qt::LeftButton)
        dragging_ = layout_.gapAt(event->position().toPoint(), size());
    QWidget::mousePressEvent(event);
}

void MainClientArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool overGap = layout_.gapAt(point, size()) != MainPaneLayout::Gap::None;
    // The cursor stays during a drag even when the pointer has run past a limit and is no longer
    // over the gap.
    if (dragging_ != MainPaneLayout::Gap::None || overGap)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
    if (dragging_ == MainPaneLayout::Gap::TreeTable)
        layout_.dragTreeTableGap(point.x(), width());
    else if (dragging_ == MainPaneLayout::Gap::TableTabs)
        layout_.dragTableTabsGap(point.x(), width());
    if (dragging_ != MainPaneLayout::Gap::None)
        placeChildren();
}

void MainClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = MainPaneLayout::Gap::None;
    QWidget::mouseReleaseEvent(event);
}
