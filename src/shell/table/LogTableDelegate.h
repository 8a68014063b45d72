#pragma once

#include <QStyledItemDelegate>

class LogTableModel;

// Draws a cell of the data table in the colours of its row and channel: the background of the
// whole cell, then the text on one line, left-aligned and vertically centred, kept 5 pixels off
// the left edge and 1 off the right one.
class LogTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kLeftMargin = 5;
    static constexpr int kRightMargin = 1;

    LogTableDelegate(const LogTableModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const LogTableModel* model_;
};
