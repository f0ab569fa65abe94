// Showing a window the user asks for again.
#include "platform/bring_to_front.h"

#include <QWidget>

namespace platform {

void BringToFront(QWidget* window)
{
    // show() alone leaves a minimised window minimised, where the user cannot see it come.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
