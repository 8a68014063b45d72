/*
 * Shows the rows of one log through a model whose row and column counts are set from here. fill()
 * takes a log or null, and updateRowCount() follows a log that grows; both put the columns right
 * before they set the row count. Clicking a channel's header switches its shown flag, and the
 * context menu scrolls to or moves the ends of the statistics range. These changes are written
 * into the log itself, then the table is redrawn and a signal tells the rest of the program.
 */
#include "shell/table/DataTable.h"

#include "logdata/pages/LogTableText.h"
#include "logdata/record/Log.h"
#include "shell/table/LogTableDelegate.h"
#include "shell/table/LogTableModel.h"
#include "shell/table/TableTexts.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

namespace {

// Number, date and time come before the first channel column.
constexpr int kFirstChannelColumn = 3;
// Room above and below the text of a row.
constexpr int kRowPadding = 4;

} // namespace

DataTable::DataTable(QWidget* parent) : QTableView(parent), model_(new LogTableModel(this)) {
    setObjectName(QStringLiteral("IDC_DATA_TABLE"));
    setModel(model_);
    setItemDelegate(new LogTableDelegate(model_, this));
    setUpLook();
    // Only newly inserted columns are given a width here; columns that stay are left as they are.
    connect(model_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { setNewColumnWidths(first, last); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &DataTable::toggleChannelOfColumn);
}

DataTable::~DataTable() = default;

void DataTable::setUpLook() {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    // A row is one text line high, so wrapped text would not fit.
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeightToFont();
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
}

void DataTable::fitRowHeightToFont() {
    // Every row has the same height, so the view never measures rows of a long log.
    const int rowHeight = fontMetrics().height() + kRowPadding;
    // A font height of 15 gives rows of 19 pixels.
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

void DataTable::changeEvent(QEvent* event) {
    // The base class handles the font change first; the row height is then taken from the new font
    // metrics.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeightToFont();
}

// A null log is allowed and leaves the table with no columns and no rows.
void DataTable::fill(Log* log) {
    model_->setLog(log);
    matchColumns();
    model_->setItemCount(log ? log->rowCount() : 0);
    model_->refreshHeaders();
    // The scroll range follows the new item count now, so a row can be scrolled to at once.
    executeDelayedItemsLayout();
    redraw();
}

// Empties the view without setting another log in the model, which is why updateRowCount() can
// bring the columns back later.
void DataTable::clearTable() {
    model_->setItemCount(0);
    model_->setColumns(0);
}

void DataTable::updateRowCount() {
    Log* current = log();
    if (!current)
        return;
    // After the views were cleared the first rows of a download bring the columns back.
    if (model_->columnCount() != LogTableText::columnCount(*current)) {
        matchColumns();
        model_->refreshHeaders();
    }
    model_->setItemCount(current->rowCount());
    executeDelayedItemsLayout();
    // Keeps the newest row in view: with 120 rows it scrolls to row 119.
    if (current->rowCount() > 0)
        scrollToRow(current->rowCount() - 1);
}

// A negative row only clears the selection, and so does one the model does not have.
void DataTable::select(int row) {
    clearSelection();
    if (row < 0)
        return;
    const QModelIndex index = model_->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

// The header paints in a viewport of its own, so updating the table's viewport alone would leave
// the header as it was.
void DataTable::redraw() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

Log* DataTable::log() const {
    return model_->log();
}

int DataTable::firstSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The selection model promises no order, so the lowest row is searched for: rows 7, 3 and 5
    // give 3.
    const auto lowest =
        std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
            return a.row() < b.row();
        });
    return lowest->row();
}

// Each action carries its ContextCommand number as data, which runContextCommand() takes back as
// an int. The caller owns the menu even though it has a parent; deleting it removes it from the
// parent.
std::unique_ptr<QMenu> DataTable::contextMenu(QWidget* parent) const {
    auto menu = std::make_unique<QMenu>(parent);
    const auto add = [&menu](const TextPair& text, ContextCommand number) {
        menu->addAction(text.get())->setData(int(number));
    };
    add(TableTexts::kGotoStatisticsStart, GotoStatisticsStart);
    add(TableTexts::kGotoStatisticsStop, GotoStatisticsStop);
    menu->addSeparator();
    add(TableTexts::kSetStatisticsStart, SetStatisticsStart);
    add(TableTexts::kSetStatisticsStop, SetStatisticsStop);
    return menu;
}

void DataTable::runContextCommand(int number) {
    const Log* current = log();
    if (!current)
        return;
    switch (number) {
    case GotoStatisticsStart:
        scrollToRow(current->rangeStart());
        break;
    case GotoStatisticsStop:
        scrollToRow(current->effectiveRangeEnd());
        break;
    case SetStatisticsStart:
    case SetStatisticsStop:
        setRangeAtSelection(ContextCommand(number));
        break;
    default:
        break;
    }
}

void DataTable::contextMenuEvent(QContextMenuEvent* event) {
    // The menu needs a selected row, even for its two scrolling commands.
    if (!log() || firstSelectedRow() < 0)
        return;
    const std::unique_ptr<QMenu> menu = contextMenu(this);
    // exec() returns null when the menu is dismissed. The chosen action belongs to the menu, so
    // its number is read while the menu still exists.
    if (const QAction* chosen = menu->exec(event->globalPos()))
        runContextCommand(chosen->data().toInt());
}

void DataTable::matchColumns() {
    const Log* current = log();
    model_->setColumns(current ? LogTableText::columnCount(*current) : 0);
}

// The widths of new columns: 40 for the number and 70 for the others, or wider where the font
// needs it to show a five-digit row number and a whole date (the widths were made for a
// narrower face than most systems here have).
void DataTable::setNewColumnWidths(int first, int last) {
    const QFontMetrics metrics(font());
    const int padding = LogTableDelegate::kLeftMargin + LogTableDelegate::kRightMargin + 4;
    // The fixed widths are lower bounds: the sample text plus its margins wins only where it is
    // wider.
    const int numberWidth =
        std::max(kNumberColumnWidth, metrics.horizontalAdvance(QStringLiteral("00000")) + padding);
    const int width =
        std::max(kColumnWidth, metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + padding);
    for (int column = first; column <= last; ++column)
        setColumnWidth(column, column == 0 ? numberWidth : width);
}

void DataTable::toggleChannelOfColumn(int column) {
    Log* current = log();
    // Column 3 is channel 0 and column 4 is channel 1. The number, date and time columns come out
    // negative, so a click on them does nothing.
    const int channel = column - kFirstChannelColumn;
    if (!current || channel < 0 || channel >= current->modelChannelCount())
        return;
    current->setShown(channel, !current->shownFlag(channel));
    redraw();
    emit channelToggled(channel);
}

// Needs a log, which runContextCommand() has checked. Both ends use the topmost selected row: with
// rows 10 to 20 selected, either command takes 10.
void DataTable::setRangeAtSelection(ContextCommand command) {
    Log* current = log();
    const int row = firstSelectedRow();
    // Covers an empty selection, which gives -1, and a selected row that the log no longer has.
    if (row < 0 || row >= current->rowCount())
        return;
    // Setting either end computes the log's statistics again.
    if (command == SetStatisticsStart)
        current->setRangeStart(row);
    else
        current->setRangeEnd(row);
    redraw();
    emit statisticsRangeChanged();
}

void DataTable::scrollToRow(int row) {
    // A row outside the model gives an invalid index, and the view then stays where it is.
    const QModelIndex index = model_->index(row, 0);
    if (index.isValid())
        scrollTo(index);
}
