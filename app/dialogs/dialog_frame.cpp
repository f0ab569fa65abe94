// The frame of the fixed dialogs around their parameter rows: window flags and font, the Ok and
// Cancel buttons, and the sizing by the height of the whole window.
#include "dialogs/dialog_frame.h"

#include "dialogs/parameter_rows.h"
#include "platform/bring_to_front.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

namespace {
constexpr int HeightBelowButtons = 30;
} // namespace

void SetWindowHeight(QWidget* window, int height)
{
    // The frame is known once the window has been shown; before that it counts as none.
    const int frame = window->frameGeometry().height() - window->height();
    window->setFixedSize(window->width(), height - frame);
}

void MakeFixedDialog(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

QPushButton* AddDialogButton(QWidget* dialog, const char* name, const QString& caption,
                             QPoint place)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place.x(), place.y(), 65, 25);
    button->setAutoDefault(false);
    return button;
}

void ShowWithButtonsBelowRows(QWidget* dialog, QPushButton* ok, QPushButton* cancel, int buttonsTop,
                              int rows)
{
    const int top = buttonsTop + RowStep * rows;
    ok->move(ok->x(), top);
    cancel->move(cancel->x(), top);
    platform::BringToFront(dialog);
    SetWindowHeight(dialog, top + ok->height() + HeightBelowButtons);
}
