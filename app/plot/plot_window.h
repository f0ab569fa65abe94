// The impedance plot window: the magnitude of the last computed input impedance over the
// frequencies it was computed at, with a live read-out of the point under the mouse.
#pragma once

#include "plot/plot_model.h"
#include "plot/plot_scene.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vum/vum.h>

class QLabel;
class QStatusBar;
class PlotMenu;

namespace platform {
class Bitmap;
class PaintBox;
} // namespace platform

class TForm3 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Turns the library's curve into the model's curve and Magnitudes, redraws and shows the
    // window; a curve without points changes nothing.
    void ShowImpedance(VUMHandle property);

    void FormResize();
    void FormPaint();
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);

    // Draws the plot for the current view into PlotBitmap and shows it.
    void Redraw();
    // The picture as shown: the plot in its view with the marker where the pointer last rested.
    PlotScene ShownPicture();
    // What the plot shows and how; starts empty, in the default view, with every new window.
    PlotModel Model;
    // The context menu of the plot, with the actions its keyboard shortcuts reach.
    PlotMenu* Menu = nullptr;

    platform::PaintBox* PaintBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's panels: element, frequency, impedance.
    QLabel* Panels[3] = {};

signals:
    // A new curve is shown, or the kept curves changed.
    void CurveShown();
    void KeptCurvesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    // The status panels' read-out of the pointer's place and, over the picture, what follows it.
    void ShowReadOut(int x, int y);
    // The picture with what follows the pointer drawn over it: the zoom rectangle while
    // dragging, the marker on the curve.
    void ShowOverlay(int x, int y);

    // Where the pointer last rested over the plot.
    std::optional<QPoint> Pointer;
    // A left drag zooms into its rectangle; a middle or Shift+left drag pans.
    enum class DragKind { None, Zoom, Pan } Drag = DragKind::None;
    int DragX = 0, DragY = 0; // where the zoom started, or the pan was last
    int PanRow = 0;           // the pan moves the values of the panel holding this row
    // PlotBitmap with the overlay, shown instead of it while there is one.
    std::unique_ptr<platform::Bitmap> Overlaid;
};

extern TForm3* Form3;
// Off-screen picture of the plot, always the size of PaintBox1.
extern platform::Bitmap* PlotBitmap;
// Shown in the first panel: "Input impedance of " and the block's name.
extern QString PlotTitle;
