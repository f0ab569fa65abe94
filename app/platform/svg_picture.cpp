// SVG pictures through QSvgGenerator.
#include "platform/svg_picture.h"

#include "platform/atomic_save.h"

#include <QPainter>
#include <QSvgGenerator>

namespace platform {

// Draws straight into the device that SaveAtomically hands to the lambda. The generator gets its
// size and title before begin, since they cannot change while a painter is active.
bool SaveSvgPicture(QWidget* owner, const QString& path, QSize size, const QString& title,
                    const std::function<void(QPainter&)>& paint)
{
    return SaveAtomically(owner, path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        paint(painter);
        // end() completes the drawing, so its result decides as well.
        return painter.end();
    });
}

} // namespace platform
