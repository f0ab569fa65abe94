// The circles of the hole cells over the cell's usual background and selection; coloured cells
// keep their colour when selected.
#include "fingerings/fingering_cell_delegate.h"

#include "fingerings/fingering_table_model.h"
#include "fingerings/hole_circle.h"

#include <QPainter>

void FingeringCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem shown = option;
    if (index.data(Qt::BackgroundRole).isValid())
        shown.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, shown, index);
    const QVariant closed = index.data(FingeringTableModel::ClosedRole);
    if (closed.isValid())
        PaintHoleCircle(*painter, option.rect, closed.toBool(),
                        index.data(FingeringTableModel::AsDrawnRole).toBool());
}
