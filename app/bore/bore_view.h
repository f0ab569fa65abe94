// The drawing area of the Bore window: paints what the window hands it and tells where the
// pointer moves.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

class BoreView : public QWidget
{
    Q_OBJECT
public:
    explicit BoreView(QWidget* parent = nullptr);

    // Paints the picture at the view's size.
    std::function<void(QPainter&, int width, int height)> OnPaint;

signals:
    // The pointer's x in the view's pixels; left when it leaves the view.
    void PointerMoved(int x);
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
