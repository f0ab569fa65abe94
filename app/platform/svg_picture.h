// Saving a picture as SVG: vector figures of a given size in pixels, written atomically.
#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace platform {

// Paints through paint into an SVG of size pixels titled title and writes it to path as
// SaveAtomically does: a failure is shown in a message box owned by owner and answers false.
bool SaveSvgPicture(QWidget* owner, const QString& path, QSize size, const QString& title,
                    const std::function<void(QPainter&)>& paint);

} // namespace platform
