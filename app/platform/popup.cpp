// Popup menus through QMenu::exec, or through the chooser that replaces it in tests.
#include "platform/popup.h"

#include <QAction>
#include <QMenu>

namespace platform {

namespace {
PopupChooser& Chooser()
{
    static PopupChooser chooser;
    return chooser;
}
} // namespace

QAction* Popup(QMenu* menu, QPoint screenPos)
{
    if (!Chooser())
        return menu->exec(screenPos); // exec triggers the chosen item once the menu has closed
    QAction* chosen = Chooser()(menu, screenPos);
    if (chosen)
        chosen->trigger();
    return chosen;
}

PopupChooser SetPopupChooser(PopupChooser chooser)
{
    PopupChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

} // namespace platform
