// Popup menus shown at a screen point; the chosen item's command runs after the popup closed.
// Tests replace the chooser to pick an item without a modal loop.
#pragma once

#include <QPoint>
#include <functional>

class QAction;
class QMenu;

namespace platform {

using PopupChooser = std::function<QAction*(QMenu*, QPoint)>;

// Shows the menu, runs the chosen item's command and answers that item (nil: none chosen).
QAction* Popup(QMenu* menu, QPoint screenPos);
// Returns the previous chooser; an empty chooser restores the real popup.
PopupChooser SetPopupChooser(PopupChooser chooser);

} // namespace platform
