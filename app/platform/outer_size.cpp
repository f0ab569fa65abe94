// Applying an outer size once the frame is known: the frame's margins come from the window
// system after the window is shown (X11 window managers add the frame when they map it).
#include "platform/outer_size.h"

#include <QEvent>
#include <QMargins>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Watches the window until its frame is known, sizes it, and then removes itself.
class OuterSizeWatcher : public QObject
{
public:
    OuterSizeWatcher(QWidget* window, QSize outer) : QObject(window), window(window), outer(outer)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // The platform window exists from now on; its exposure follows the framing.
            if (watched == window && window->windowHandle())
                window->windowHandle()->installEventFilter(this);
            ApplyWhenFramed();
            break;
        case QEvent::Expose:
        case QEvent::Move:
            ApplyWhenFramed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ApplyWhenFramed()
    {
        QWindow* handle = window->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull())
            return;
        window->removeEventFilter(this);
        handle->removeEventFilter(this);
        window->resize(outer.shrunkBy(frame));
        deleteLater();
    }

    QWidget* window;
    QSize outer;
};

} // namespace

void SetOuterSize(QWidget* window, QSize outer)
{
    window->resize(outer);
    new OuterSizeWatcher(window, outer);
}

} // namespace platform
