// Remembered window places.
#include "platform/window_places.h"

#include "platform/program_settings.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

QString KeyOf(const QWidget* window)
{
    return QStringLiteral("windowPlaces/") + window->objectName();
}

// The program's own windows and dialogs, not its menus, tool tips and popups.
QWidget* PlacedWindow(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || widget->objectName().isEmpty())
        return nullptr;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog ? widget : nullptr;
}

} // namespace

WindowPlaces::WindowPlaces(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void WindowPlaces::RememberShownWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (PlacedWindow(window) && window->isVisible())
            Remember(window);
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event)
{
    // Show comes before the window is mapped, so it appears in its place at once.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        if (QWidget* window = PlacedWindow(watched))
            event->type() == QEvent::Show ? Restore(window) : Remember(window);
    return false;
}

void WindowPlaces::Remember(const QWidget* window)
{
    if (Restored.contains(window->objectName()))
        ProgramSettings().setValue(KeyOf(window), window->saveGeometry());
}

void WindowPlaces::Restore(QWidget* window)
{
    if (Restored.contains(window->objectName()))
        return;
    Restored.insert(window->objectName());
    // Qt keeps the place on a screen that is there now; a window of fixed size keeps its size.
    const QByteArray place = ProgramSettings().value(KeyOf(window)).toByteArray();
    if (!place.isEmpty())
        window->restoreGeometry(place);
}

} // namespace platform
