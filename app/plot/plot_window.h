// The impedance plot window: the magnitude of the last computed input impedance over the
// frequencies it was computed at, with a live read-out of the point under the mouse.
#pragma once

#include <QString>
#include <QWidget>
#include <vum/vum.h>

class QLabel;
class QStatusBar;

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

    // Turns the library's curve into Frequencies and Magnitudes, redraws and shows the window; a
    // curve without points changes nothing.
    void ShowImpedance(VUMHandle property);

    void FormResize();
    void FormPaint();
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);

    platform::PaintBox* PaintBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's panels: element, frequency, impedance.
    QLabel* Panels[3] = {};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
};

extern TForm3* Form3;
// Off-screen picture of the plot, always the size of PaintBox1.
extern platform::Bitmap* PlotBitmap;
// Shown in the first panel: "Input impedance of " and the block's name.
extern QString PlotTitle;
