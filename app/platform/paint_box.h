// A widget that shows the last bitmap copied into it and hands paint, resize and mouse events
// to the window's handlers. Inside a scroll area it keeps the pixels of its visible part only.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

class Bitmap;

class PaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Shows the bitmap (the part it holds) with its top-left corner at (x, y); the rest keeps
    // what it showed.
    void CopyFrom(const Bitmap& bitmap, int x = 0, int y = 0);
    // What the paint box shows now (for tests and screenshots): the part KeptArea().
    const QImage& Shown() const { return shown; }
    // The part of the paint box whose pixels it keeps, in its own coordinates: all of it, or in
    // a scroll area the part in view (while the area is hidden, the top-left part as large as
    // the window), so that a canvas far larger than the window costs the window's memory.
    QRect KeptArea() const;

    std::function<void()> OnPaint;
    std::function<void()> OnResize;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage shown;
    QPoint shownCorner; // where shown's top-left pixel lies in the paint box
    bool painting = false;
};

} // namespace platform
