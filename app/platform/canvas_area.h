// The scroll area around the paint box: the canvas fills the visible area and grows beyond it
// when its content lies further out, with scroll bars to reach it.
#pragma once

#include <QScrollArea>
#include <QSize>
#include <functional>

namespace platform {

class PaintBox;

// The largest canvas side in pixels: a canvas is one bitmap, so its memory grows with its area.
constexpr int MaxCanvasSide = 16384;

class CanvasArea : public QScrollArea
{
    Q_OBJECT
public:
    // Takes the paint box as its scrolled widget.
    CanvasArea(PaintBox* paintBox, QWidget* parent);

    // The size that holds the whole content (nil: nothing beyond the visible area).
    std::function<QSize()> ContentExtent;

    // Gives the paint box the visible area's size, or in a direction where the content reaches
    // further, the content's extent and a margin (at most MaxCanvasSide). While the content
    // fits, the paint box is exactly the visible area and no scroll bar shows.
    void FitCanvas();
    // The part of the canvas the window shows; while hidden, the canvas's own size.
    QSize VisibleSize() const;

protected:
    bool viewportEvent(QEvent* event) override;
    // With only a horizontal scroll bar the wheel turns that one.
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace platform
