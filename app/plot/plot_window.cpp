// The impedance plot window: layout, events and the display of a computed curve.
#include "plot/plot_window.h"

#include "platform/bitmap.h"
#include "platform/bring_to_front.h"
#include "platform/outer_size.h"
#include "platform/paint_box.h"
#include "plot/curve_value.h"
#include "plot/format_fixed.h"
#include "plot/legend.h"
#include "plot/plot_drawing.h"
#include "plot/plot_marker.h"
#include "plot/plot_menu.h"
#include "plot/plot_render.h"
#include "plot/plot_zoom.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

TForm3* Form3 = nullptr;
platform::Bitmap* PlotBitmap = nullptr;
QString PlotTitle;

namespace {
constexpr int StatusBarHeight = 17;
const QString TitlePrefix = "Input impedance of ";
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
    PaintBox1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        PaintBox1MouseDown(b, m, x, y);
    };
    PaintBox1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        PaintBox1MouseUp(b, x, y);
    };
    PaintBox1->installEventFilter(this);
    Menu = new PlotMenu(this);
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
    DrawAxes(Model, *PlotBitmap, 0, 34);
}

void TForm3::FormDestroy()
{
    delete PlotBitmap;
    PlotBitmap = nullptr;
    // A plot window created later starts without a curve.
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
    if (Magnitudes.empty()) {
        DrawAxes(Model, *PlotBitmap, MinMagnitude / 1000000, MaxMagnitude / 1000000);
        return;
    }
    Redraw();
}

void TForm3::Redraw()
{
    Overlaid.reset();
    PaintScene(RenderPlot(Model, PlotBitmap->Width(), PlotBitmap->Height()), PlotBitmap->Canvas());
    PaintBox1->CopyFrom(*PlotBitmap);
    // The read-out and the marker follow the new picture where the pointer rests, also when it
    // has not moved over the picture yet.
    const QPoint pointer = Pointer ? *Pointer : PaintBox1->mapFromGlobal(QCursor::pos());
    if (PaintBox1->rect().contains(pointer))
        ShowReadOut(pointer.x(), pointer.y());
}

PlotScene TForm3::ShownPicture()
{
    PlotScene picture = RenderPlot(Model, PlotBitmap->Width(), PlotBitmap->Height());
    if (Model.View.Marker && Pointer)
        AddMarker(Model, picture, Pointer->x());
    return picture;
}

void TForm3::FormPaint()
{
    PaintBox1->CopyFrom(Overlaid ? *Overlaid : *PlotBitmap);
}

void TForm3::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (Drag == DragKind::Pan) {
        const int dx = x - DragX, dy = y - DragY;
        DragX = x, DragY = y;
        Pointer = QPoint(x, y);
        if (Pan(Model, dx, dy, PanRow))
            Redraw();
        return;
    }
    ShowReadOut(x, y);
}

void TForm3::ShowReadOut(int x, int y)
{
    // A grid that could not be scaled (empty or reversed span) reads as its lower end.
    const double frequency = Model.Frequency.FrequencyAt(x);
    Panels[1]->setText(FormatFixed(frequency, 0, 4) + " Hz");
    // In the plain picture, megohms of the pointer's height above the bottom edge; in the other
    // views, the curve's value at the pointer's frequency in the unit of the panel under it.
    const PlotPanel* panel = Magnitudes.empty() ? nullptr : PanelAt(Model, y);
    if (panel == nullptr || Model.IsDefaultPicture()) {
        const double magnitude =
            PixelsPerMOhm != 0 ? (PlotBitmap->Height() - y) / PixelsPerMOhm : 0;
        Panels[2]->setText(FormatFixed(magnitude, 3) + " MOhm");
    } else {
        const double value = CurveValueAt(Model, panel->Quantity, frequency);
        Panels[2]->setText(std::isfinite(value) ? FormatFixed(value, 3) + panel->Unit : QString());
    }
    Pointer = QPoint(x, y);
    // A kept curve's legend entry is a button.
    const bool onLegend = !Magnitudes.empty() && !Model.IsDefaultPicture() &&
                          KeptCurveAt(Model, PlotBitmap->Width(), x, y) >= 0;
    PaintBox1->setCursor(onLegend ? Qt::PointingHandCursor : Qt::CrossCursor);
    if (Drag == DragKind::Zoom || Model.View.Marker)
        ShowOverlay(x, y);
}

void TForm3::PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                                int y)
{
    if (Magnitudes.empty())
        return;
    DragX = x, DragY = y;
    if (button == Qt::MiddleButton ||
        (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier))) {
        RememberView(Model);
        Drag = DragKind::Pan;
        PanRow = y;
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const int kept = Model.IsDefaultPicture() ? -1 : KeptCurveAt(Model, PlotBitmap->Width(), x, y);
    if (kept >= 0) {
        Menu->ShowKeptCurveMenu(kept, PaintBox1->mapToGlobal(QPoint(x, y)));
        return;
    }
    Drag = DragKind::Zoom;
}

void TForm3::PaintBox1MouseUp(Qt::MouseButton button, int x, int y)
{
    if (Drag == DragKind::Pan && (button == Qt::MiddleButton || button == Qt::LeftButton))
        Drag = DragKind::None;
    if (button != Qt::LeftButton || Drag != DragKind::Zoom)
        return;
    Drag = DragKind::None;
    if (ZoomToRectangle(Model, DragX, DragY, x, y)) {
        Redraw();
        return;
    }
    Overlaid.reset(); // takes the rectangle away
    PaintBox1->CopyFrom(*PlotBitmap);
}

void TForm3::ShowOverlay(int x, int y)
{
    PlotScene overlay{PlotBitmap->Width(), PlotBitmap->Height(), {}};
    if (Drag == DragKind::Zoom)
        overlay.Polyline({{DragX, DragY}, {x, DragY}, {x, y}, {DragX, y}, {DragX, DragY}},
                         MarkerColor);
    else
        AddMarker(Model, overlay, x);
    Overlaid = std::make_unique<platform::Bitmap>(PlotBitmap->Width(), PlotBitmap->Height());
    Overlaid->Canvas().Draw(0, 0, *PlotBitmap);
    PaintScene(overlay, Overlaid->Canvas());
    PaintBox1->CopyFrom(*Overlaid);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // The arrows move what is shown by a tenth of the picture.
    const int dx = PlotBitmap->Width() / 10, dy = PlotBitmap->Height() / 10;
    const std::map<int, QPoint> moves = {{Qt::Key_Left, {dx, 0}},
                                         {Qt::Key_Right, {-dx, 0}},
                                         {Qt::Key_Up, {0, dy}},
                                         {Qt::Key_Down, {0, -dy}}};
    const auto move = moves.find(event->key());
    if (move == moves.end() || Magnitudes.empty())
        return QWidget::keyPressEvent(event);
    RememberView(Model);
    if (Pan(Model, move->second.x(), move->second.y(), 0))
        Redraw();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != PaintBox1 || Magnitudes.empty())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        Menu->Show(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonDblClick:
        Drag = DragKind::None;
        RememberView(Model);
        Model.View.ZoomOut();
        Redraw();
        return true;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint at = wheel->position().toPoint();
        // One notch (120) shows 4/5 of the span, or 5/4 backwards; with Ctrl only of the
        // frequencies.
        if (ZoomAbout(Model, at.x(), at.y(), std::pow(0.8, wheel->angleDelta().y() / 120.0),
                      !wheel->modifiers().testFlag(Qt::ControlModifier)))
            Redraw();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TForm3::ShowImpedance(VUMHandle property)
{
    VUMHandle value = VUMGetValue(property);
    std::vector<VUMTriple> points(std::max(0, VUMGetTriples(value, nullptr, 0)));
    points.resize(std::max(0, VUMGetTriples(value, points.data(), int(points.size()))));
    if (points.empty())
        return;
    Model.Frequencies.resize(points.size());
    Model.Impedances.resize(points.size());
    Magnitudes.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Model.Frequencies[i] = points[i].frequency;
        Model.Impedances[i] = {points[i].re, points[i].im};
        Magnitudes[i] = std::hypot(points[i].re, points[i].im);
    }
    MaxMagnitude = Magnitudes[0];
    for (double magnitude : Magnitudes)
        if (magnitude > MaxMagnitude)
            MaxMagnitude = magnitude;
    MinMagnitude = 0;
    Model.ShownCurveName =
        PlotTitle.startsWith(TitlePrefix) ? PlotTitle.mid(TitlePrefix.size()) : PlotTitle;
    // A frequency zoom that still lies within the new curve stays, for comparing a detail; the
    // values are fitted to the new curve, whose peaks a zoom of the old one could cut off.
    const auto [lower, upper] = Model.WholeFrequencyRange();
    const PlotView& view = Model.View;
    if (view.FrequencyZoomed && !(lower <= view.LowerFrequency && view.HigherFrequency <= upper))
        Model.View.ZoomOut();
    Model.View.Ranges[0] = Model.View.Ranges[1] = {};
    Redraw();
    platform::BringToFront(this);
    Panels[0]->setText(PlotTitle);
    emit CurveShown();
}
