/*
 * Keeps one top-level item per title and turns Qt's selection changes into logSelected(), which
 * carries the title. Removals by title and by index meet in removeTopLevelItem(), where the hook
 * runs while the item still exists and the selection is cleared without a signal. The drive note
 * is painted over the viewport, below the last item.
 */
#include "shell/loading/LogTree.h"

#include "shell/window/CommandIds.h"

#include <QHeaderView>
#include <QPainter>

LogTree::LogTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("IDC_FILE_TREE"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true); // buttons and lines
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &LogTree::onSelectionChanged);
}

int LogTree::indexOf(const QString& title) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0).compare(title, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString LogTree::selectedTitle() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text(0);
}

void LogTree::selectTitle(const QString& title) {
    const int index = indexOf(title);
    if (index < 0)
        return;
    QTreeWidgetItem* item = topLevelItem(index);
    // Making a selected item current changes no selection, so Qt would emit nothing: the signal is
    // sent by hand.
    if (item->isSelected()) {
        emit logSelected(item->text(0));
        return;
    }
    setCurrentItem(item);
}

void LogTree::removeTitle(const QString& title) {
    const int index = indexOf(title);
    if (index >= 0)
        removeTopLevelItem(index);
}

QStringList LogTree::topLevelTitles() const {
    QStringList titles;
    for (int i = 0; i < topLevelItemCount(); ++i)
        titles.append(topLevelItem(i)->text(0));
    return titles;
}

// A long file name is cut by the tree's width: the tooltip has it whole.
void LogTree::appendTopLevelItem(const QString& title) {
    auto* item = new QTreeWidgetItem(QStringList{title});
    item->setToolTip(0, title);
    addTopLevelItem(item);
}

void LogTree::removeTopLevelItem(int index) {
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    if (removalHook_)
        removalHook_(item->text(0));
    // Taking the selected item away would select a neighbour: that is no user's choice, so
    // nothing is selected afterwards (its log is no longer the current log).
    const bool wasSelected = item->isSelected();
    // Blocks itemSelectionChanged, and with it logSelected(), until the function returns, so
    // neither the removal nor the clearing below starts a load. takeTopLevelItem() hands the item
    // over, hence the delete.
    const QSignalBlocker quiet(this);
    delete takeTopLevelItem(index);
    if (wasSelected) {
        clearSelection();
        setCurrentItem(nullptr);
    }
}

// A cleared selection has no title and is not reported: listeners hear of selections only.
void LogTree::onSelectionChanged() {
    const QString title = selectedTitle();
    if (!title.isEmpty())
        emit logSelected(title);
}

void LogTree::setDriveNote(const QString& note) {
    if (note == driveNote_)
        return;
    driveNote_ = note;
    setToolTip(note);
    viewport()->update();
}

void LogTree::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (driveNote_.isEmpty())
        return;
    QRect room = viewport()->rect();
    // Starts below the last item: with three rows of 20 pixels, unscrolled, bottom() is 59, room
    // starts at 60 and the text, after the margin, at 64. When the items fill the viewport, room
    // is empty and no note is drawn.
    if (const int count = topLevelItemCount())
        room.setTop(visualItemRect(topLevelItem(count - 1)).bottom() + 1);
    constexpr int kMargin = 4;
    room.adjust(kMargin, kMargin, -kMargin, -kMargin);
    if (room.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, driveNote_);
}
