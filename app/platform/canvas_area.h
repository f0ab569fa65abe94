// The scroll area around the paint box: the canvas fills the visible area and grows beyond it
// when its content lies further out, with scroll bars to reach it.
#pragma once

#include <QScrollArea>
#include <QSize>
#include <functional>

namespace platform {

class PaintBox;

// The largest canvas side in pixels (2^20, the farthest a circuit file may place a block). The
// paint box and the bitmaps drawn for it hold the part in view only, so a canvas this large
// costs no more memory than the window.
constexpr int MaxCanvasSide = 1 << 20;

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

    // Called when another part of the canvas comes into view (a scroll, a resize, the area
    // shown), so that what the paint box keeps is drawn anew; nil: nothing to do.
    std::function<void()> ViewChanged;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // With only a horizontal scroll bar the wheel turns that one.
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace platform
