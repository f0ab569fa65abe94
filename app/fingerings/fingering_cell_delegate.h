// Draws the cells of the fingering table: the holes as open or closed circles, and the
// deviations in their colour even on the selected row, the one just edited.
#pragma once

#include <QStyledItemDelegate>

class FingeringCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
