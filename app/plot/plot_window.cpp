// The impedance plot window: layout, events and the display of a computed curve.
#include "plot/plot_window.h"

#include "platform/bitmap.h"
#include "platform/outer_size.h"
#include "platform/paint_box.h"
#include "plot/format_fixed.h"
#include "plot/plot_drawing.h"

#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <vector>

TForm3* Form3 = nullptr;
platform::Bitmap* PlotBitmap = nullptr;
QString PlotTitle;

namespace {
constexpr int StatusBarHeight = 17;
} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form3");
    setWindowTitle("Form3");

    PaintBox1 = new platform::PaintBox(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setCursor(Qt::ArrowCursor);
    const std::pair<const char*, int> panels[] = {
        {"Element", 200}, {"Frequency", 100}, {"Impedance", 100}};
    // Panels of fixed widths side by side from the left: a narrow window cuts the last ones off
    // at its edge instead of pushing them over each other.
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        Panels[i] = new QLabel(panels[i].first, StatusBar1);
        Panels[i]->setGeometry(left, 0, panels[i].second, StatusBarHeight);
        left += panels[i].second;
    }
    // Sizeable. Position and size are the frame's; the frame's thickness is known once shown.
    move(206, 305);
    platform::SetOuterSize(this, {771, 240});
    resizeEvent(nullptr);

    FormCreate();

    PaintBox1->OnPaint = [this] { FormPaint(); };
    PaintBox1->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        PaintBox1MouseMove(s, x, y);
    };
}

TForm3::~TForm3()
{
    FormDestroy();
}

void TForm3::FormCreate()
{
    PlotBitmap = new platform::Bitmap(PaintBox1->width(), PaintBox1->height());
    platform::Canvas& canvas = PlotBitmap->Canvas();
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetBrushColor(0x000000);
    canvas.SetPenColor(0x000000);
    canvas.Rectangle(0, 0, PaintBox1->width(), PaintBox1->height());
    DrawAxes(*PlotBitmap, 0, 34);
}

void TForm3::FormDestroy()
{
    delete PlotBitmap;
    PlotBitmap = nullptr;
    // A plot window created later starts without a curve.
    Frequencies.clear();
    Magnitudes.clear();
    MinMagnitude = MaxMagnitude = 0;
}

void TForm3::resizeEvent(QResizeEvent*)
{
    // The paint box fills the client area above the status bar.
    const int h = std::max(0, height() - StatusBarHeight);
    PaintBox1->setGeometry(0, 0, width(), h);
    StatusBar1->setGeometry(0, h, width(), StatusBarHeight);
    FormResize();
}

void TForm3::FormResize()
{
    if (!PlotBitmap)
        return; // the window reports its first size before the plot exists
    PlotBitmap->SetSize(PaintBox1->width(), PaintBox1->height());
    DrawAxes(*PlotBitmap, MinMagnitude / 1000000, MaxMagnitude / 1000000);
    if (Magnitudes.empty())
        return;
    DrawCurve(*PlotBitmap);
    PaintBox1->CopyFrom(*PlotBitmap);
}

void TForm3::FormPaint()
{
    PaintBox1->CopyFrom(*PlotBitmap);
}

void TForm3::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    // A grid that could not be scaled (empty or reversed span) reads as its lower end.
    const double frequency =
        PixelsPerHz != 0 ? x / PixelsPerHz + LowestGridFrequency : LowestGridFrequency;
    const double magnitude = PixelsPerMOhm != 0 ? (PlotBitmap->Height() - y) / PixelsPerMOhm : 0;
    Panels[1]->setText(FormatFixed(frequency, 0, 4) + " Hz");
    Panels[2]->setText(FormatFixed(magnitude, 3) + " MOhm");
}

void TForm3::ShowImpedance(VUMHandle property)
{
    VUMHandle value = VUMGetValue(property);
    std::vector<VUMTriple> points(std::max(0, VUMGetTriples(value, nullptr, 0)));
    points.resize(std::max(0, VUMGetTriples(value, points.data(), int(points.size()))));
    if (points.empty())
        return;
    Frequencies.resize(points.size());
    Magnitudes.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Frequencies[i] = points[i].frequency;
        Magnitudes[i] = std::hypot(points[i].re, points[i].im);
    }
    MaxMagnitude = Magnitudes[0];
    for (double magnitude : Magnitudes)
        if (magnitude > MaxMagnitude)
            MaxMagnitude = magnitude;
    MinMagnitude = 0;
    DrawAxes(*PlotBitmap, MinMagnitude / 1000000, MaxMagnitude / 1000000);
    DrawCurve(*PlotBitmap);
    show();
    raise();
    Panels[0]->setText(PlotTitle);
    PaintBox1->CopyFrom(*PlotBitmap);
}
