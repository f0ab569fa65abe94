// Showing a window the user asks for again: shown, restored when minimised, raised and active.
#pragma once

class QWidget;

namespace platform {

void BringToFront(QWidget* window);

} // namespace platform
