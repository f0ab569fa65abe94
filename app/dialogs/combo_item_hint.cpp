// TComboItemHint: the borderless tool-tip window that describes the prototype under the mouse
// in the element dialog's dropped-down prototype list.
#include "dialogs/combo_item_hint.h"

#include <QRect>
#include <climits>

namespace {
constexpr int MaxHintWidth = 1000;
constexpr int CursorClearance = 16; // the hint's top edge lies this far below the cursor
constexpr int Margin = 2;
} // namespace

TComboItemHint::TComboItemHint(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(Margin);
    setIndent(0); // a framed label would indent its text by a width HintSize does not count
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TComboItemHint::SetItemKey(const QString& key)
{
    if (key == ItemKey)
        return;
    hide();
    HintPending = true;
    ItemKey = key;
}

QSize TComboItemHint::HintSize(const QString& text) const
{
    const int extra = 2 * (Margin + frameWidth());
    const QRect textRect = fontMetrics().boundingRect(QRect(0, 0, MaxHintWidth - extra, INT_MAX),
                                                      Qt::TextWordWrap, text);
    return textRect.size() + QSize(extra, extra);
}

void TComboItemHint::ShowItemHint(const QString& key, const QString& description, QPoint cursor)
{
    SetItemKey(key);
    if (!HintPending)
        return;
    HintPending = false;
    // An empty description would show an empty box: nothing is shown for it.
    if (description.isEmpty())
        return;
    setText(description);
    setGeometry(QRect(QPoint(cursor.x(), cursor.y() + CursorClearance), HintSize(description)));
    show();
    raise();
}
