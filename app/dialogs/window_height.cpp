// The fixed dialogs' frame and font, and their sizing by the height of the whole window.
#include "dialogs/window_height.h"

#include <QFont>
#include <QWidget>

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
