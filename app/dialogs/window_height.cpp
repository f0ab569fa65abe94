// Sizing a fixed dialog by the height of its whole window, frame and title bar included.
#include "dialogs/window_height.h"

#include <QWidget>

void SetWindowHeight(QWidget* window, int height)
{
    // The frame is known once the window has been shown; before that it counts as none.
    const int frame = window->frameGeometry().height() - window->height();
    window->setFixedSize(window->width(), height - frame);
}
