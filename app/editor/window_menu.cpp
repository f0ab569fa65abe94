// The Window menu.
#include "editor/window_menu.h"

#include "platform/bring_to_front.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

namespace {

// Visible windows and dialogs with a title, minimised ones included; no menus, tool tips or the
// like. The main window comes first, the others by title.
QList<QWidget*> OpenWindows(const QWidget* main)
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && widget->isVisible() &&
            !widget->windowTitle().isEmpty())
            windows.append(widget);
    }
    std::sort(windows.begin(), windows.end(), [main](const QWidget* a, const QWidget* b) {
        // If exactly one of the two is the main window, it sorts first. Otherwise the titles
        // decide, so a window compared with itself gives false, as std::sort requires.
        if ((a == main) != (b == main))
            return a == main;
        return a->windowTitle() < b->windowTitle();
    });
    return windows;
}

void Fill(QMenu* menu, const QWidget* main)
{
    menu->clear();
    for (QWidget* window : OpenWindows(main)) {
        QString title = window->windowTitle();
        // Qt reads a single & as a shortcut mark, so "A & B" is passed as "A && B". replace
        // changes the string in place, which is harmless on this local copy.
        QAction* item = menu->addAction(title.replace('&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(window == QApplication::activeWindow());
        // The window may be destroyed before its item is chosen; the QPointer is then null and the
        // item does nothing.
        QObject::connect(item, &QAction::triggered, menu, [target = QPointer<QWidget>(window)] {
            if (target)
                platform::BringToFront(target);
        });
    }
}

} // namespace

QMenu* AddWindowMenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("&Window"));
    menu->setObjectName(QStringLiteral("Window1"));
    // Refilling at each opening keeps titles and the check mark current. bar->window() is read
    // once, here, so the bar must already belong to its main window.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, main = bar->window()] { Fill(menu, main); });
    return menu;
}
