// A widget that shows the last bitmap copied into it and hands paint, resize and mouse events
// to the window's handlers.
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

    // Shows the bitmap with its top-left corner at (x, y); the rest keeps what it showed.
    void CopyFrom(const Bitmap& bitmap, int x = 0, int y = 0);
    // What the paint box shows now (for tests and screenshots).
    const QImage& Shown() const { return shown; }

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
    bool painting = false;
};

} // namespace platform
