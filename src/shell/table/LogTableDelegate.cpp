/*
 * Paints the whole cell itself, without the base class, so the style adds no selection or focus
 * frame of its own. The colours come from LogTableColours for the model's current log, the text
 * from the index.
 */
#include "shell/table/LogTableDelegate.h"

#include "shell/table/LogTableColours.h"
#include "shell/table/LogTableModel.h"

#include <QPainter>

// The model is not owned and paint() uses it unchecked, so it must outlive the painting.
LogTableDelegate::LogTableDelegate(const LogTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void LogTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The selection is drawn whether or not the table has the focus.
    const bool highlighted = option.state.testFlag(QStyle::State_Selected);
    const int row = index.row();
    const int column = index.column();
    painter->save();
    painter->fillRect(option.rect, LogTableColours::rowBackground(model_->log(), row, highlighted));
    painter->setPen(LogTableColours::cellTextColour(model_->log(), row, column, highlighted));
    painter->setFont(option.font);
    // A cell 70 pixels wide leaves 70 - 5 - 1 = 64 for the text.
    const QRect textRect = option.rect.adjusted(kLeftMargin, 0, -kRightMargin, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
