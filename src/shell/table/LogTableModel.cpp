/*
 * Presents a log to Qt's views as a flat table whose size is set from outside. Counts change
 * through the insert and remove notifications that keep a view in step, while cell and header
 * texts are made on request by LogTableText in the current language. The log pointer and the two
 * counts are independent, so the caller has to set them to match.
 */
#include "shell/table/LogTableModel.h"

#include "logdata/pages/LogTableText.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

namespace {

constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

LogTableModel::LogTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Sends no signal: a view goes on showing the old texts until it is told to redraw.
void LogTableModel::setLog(Log* log) {
    log_ = log;
}

void LogTableModel::setColumns(int count) {
    count = std::max(0, count);
    // The notified range includes both ends, and the count changes between the begin and end
    // calls, as Qt requires. Growing from 3 to 7 announces columns 3 to 6, and shrinking back
    // announces the same four; an equal count sends nothing.
    if (count > columns_) {
        beginInsertColumns({}, columns_, count - 1);
        columns_ = count;
        endInsertColumns();
    } else if (count < columns_) {
        beginRemoveColumns({}, count, columns_ - 1);
        columns_ = count;
        endRemoveColumns();
    }
}

void LogTableModel::setItemCount(int count) {
    count = std::max(0, count);
    if (count > items_) {
        beginInsertRows({}, items_, count - 1);
        items_ = count;
        endInsertRows();
    } else if (count < items_) {
        beginRemoveRows({}, count, items_ - 1);
        items_ = count;
        endRemoveRows();
    }
}

void LogTableModel::refreshHeaders() {
    // Without columns the last section would be -1, which is no valid section.
    if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

int LogTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : items_;
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
    if (!log_ || !index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return LogTableText::cell(*log_, index.row(), index.column(), Language::index());
    if (role == Qt::TextAlignmentRole)
        return int(kTextAlignment);
    return {};
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The base class numbers the vertical header from 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int(kTextAlignment);
    if (role != Qt::DisplayRole || section < 0 || section >= columns_)
        return {};
    if (!log_)
        return QStringLiteral("--");
    return LogTableText::header(*log_, section, Language::index());
}
