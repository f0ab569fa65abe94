// Blocks: rendering into their own image, placing on the canvas, hit tests, the library element.
#include "model/graphic_element.h"

#include "common/library_text.h"
#include "common/simulation_context.h"
#include "model/connection.h"
#include "model/element_namer.h"
#include "platform/canvas_area.h"
#include "platform/message_box.h"

#include <algorithm>

// Sizes each block from its name, keeps its ports in step with its corner and binds it to an
// element of the simulation library. Setup measures the name and sets the port offsets, and every
// move then recomputes Right, Bottom and the port positions from Left and Top. Pixels are made
// late: Draw asks Picture for them when the block meets the part its canvas holds, and lets them
// go otherwise. Elements is the shared list that the extent and naming functions at the end read.
std::vector<TgraphicElement*> Elements;
bool SnapToGrid = false;

namespace {

constexpr int GridSize = 20;
constexpr uint32_t BoxTextColor = 0xBBBBBB;
constexpr uint32_t BoxFillColor = 0x303030;
constexpr uint32_t OutputPortColor = 0xDDDD00;
constexpr uint32_t InputPortColor = 0xDD00DD;

// Texts reach the library in buffers of 100 characters: longer ones are cut where they enter.
QString Limited(const QString& text)
{
    return text.left(MaxNameLength);
}

// The far corner is exclusive, so the dot is 4 x 4 pixels: an offset of 13 covers 11 to 14.
void DrawPortDot(platform::Canvas& canvas, Point offset)
{
    canvas.Ellipse(offset.x - 2, offset.y - 2, offset.x + 2, offset.y + 2);
}

} // namespace

TgraphicElement::TgraphicElement(const QString& name, int32_t outputCount, int32_t inputCount,
                                 const QString& modelName)
    : Name(name)
{
    // The ports must exist before Setup runs, because Setup only positions those already in the
    // lists.
    for (int32_t i = 0; i < inputCount; ++i)
        InputPorts.push_back(new Tport(this, i, pkInput));
    for (int32_t i = 0; i < outputCount; ++i)
        OutputPorts.push_back(new Tport(this, i, pkOutput));
    Setup(name, outputCount, inputCount, modelName);
}

TgraphicElement::~TgraphicElement()
{
    // Deleting a port also destroys its wires, so these are gone before the library element is.
    // After DetachSimElement the handle is null and the library is not called.
    for (Tport* port : OutputPorts)
        delete port;
    for (Tport* port : InputPorts)
        delete port;
    if (SimElement)
        VUMDestroyElement(Simulator, SimElement);
}

void TgraphicElement::Setup(const QString& name, int32_t outputCount, int32_t inputCount,
                            const QString& modelName)
{
    // An empty name becomes one space. Name must be set before SetModel below, which creates the
    // library element under it.
    Name = name.isEmpty() ? QString(" ") : Limited(name);
    OutputCount = outputCount;
    InputCount = inputCount;

    platform::Canvas& canvas = Image.Canvas();
    canvas.SetFont("MS Sans Serif", 10);
    const QSize extent = canvas.TextExtent(Name);
    const int cx = extent.width(), cy = extent.height();
    // The margins leave room for the frame and port dots: a 40 x 16 text gives a 55 x 27 image.
    // Any earlier picture shows the old name, so it is dropped here.
    Image.SetSize(cx + 15, cy + 11);
    Image.KeepNone();
    Pictured = false;

    // With a 40 x 16 text, output 0 sits at (53, 13) on the right edge and output 1 at (27, 2) on
    // top; the inputs mirror them left and below. Ports of index 2 and up keep the offset they
    // have.
    for (Tport* port : OutputPorts) {
        if (port->Index == 0) {
            port->SetOffset({cx + 13, (cy + 7) / 2 + 2});
            port->SetDirection({20, 0});
        } else if (port->Index == 1) {
            port->SetOffset({(cx + 11) / 2 + 2, 2});
            port->SetDirection({0, -20});
        }
    }
    for (Tport* port : InputPorts) {
        if (port->Index == 0) {
            port->SetOffset({2, (cy + 7) / 2 + 2});
            port->SetDirection({-20, 0});
        } else if (port->Index == 1) {
            port->SetOffset({(cx + 11) / 2 + 2, cy + 9});
            port->SetDirection({0, 20});
        }
    }

    Right = Left + cx + 15;
    Bottom = Top + cy + 11;
    MovePorts();

    if (!modelName.isEmpty())
        SetModel(modelName);
}

const platform::Bitmap& TgraphicElement::Picture()
{
    if (Pictured)
        return Image;
    // A null rectangle asks for all pixels; the text extent is then recovered from the image size
    // by taking off Setup's margins.
    Image.KeepOnly(QRect());
    const int cx = Image.Width() - 15, cy = Image.Height() - 11;
    platform::Canvas& canvas = Image.Canvas();
    canvas.SetPenColor(0x000000);
    canvas.SetPenWidth(1);
    canvas.SetBrushColor(0x000000);
    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.Rectangle(0, 0, cx + 15, cy + 11);

    canvas.SetFontColor(BoxTextColor);
    canvas.SetBrushColor(BoxFillColor);
    canvas.SetPenColor(0xFFFFFF);
    canvas.RoundRect(2, 2, cx + 13, cy + 9, (cx + 11) / 5, (cy + 7) / 5);
    canvas.TextOut(7, 5, Name);

    canvas.SetBrushStyle(platform::BrushStyle::Solid);
    canvas.SetBrushColor(OutputPortColor);
    canvas.SetPenColor(OutputPortColor);
    for (Tport* port : OutputPorts)
        DrawPortDot(canvas, port->GetOffset());
    canvas.SetBrushColor(InputPortColor);
    canvas.SetPenColor(InputPortColor);
    for (Tport* port : InputPorts)
        DrawPortDot(canvas, port->GetOffset());
    Pictured = true;
    return Image;
}

void TgraphicElement::SetModel(const QString& requestedModel)
{
    const QString modelName = Limited(requestedModel);
    // Compared after cutting, so names differing only beyond the limit count as the same model and
    // leave the library alone.
    if (modelName == ModelName)
        return;
    const QByteArray name = Name.toUtf8();
    const QByteArray model = modelName.toUtf8();
    const VUMHandle previous = SimElement;
    if (!previous)
        SimElement = VUMCreateElement(Simulator, name.constData(), model.constData());
    else
        SimElement = VUMChangeElementModel(Simulator, previous, model.constData());
    if (!SimElement) {
        // The message is fetched before the destroy call, so it is the one belonging to the
        // refusal.
        const QString message = LibraryText(VUMGetLastErrorMessage());
        // The refused change leaves the old element in the library under this block's name;
        // the block forgets it, so destroy it rather than leave it orphaned there.
        if (previous)
            VUMDestroyElement(Simulator, previous);
        platform::ShowMessage(platform::ActiveWindow(), message, "Error");
        return;
    }
    ModelName = modelName;
}

void TgraphicElement::MovePorts()
{
    for (Tport* port : InputPorts)
        port->MoveWith({Left, Top});
    for (Tport* port : OutputPorts)
        port->MoveWith({Left, Top});
}

void TgraphicElement::Clamp(const platform::Bitmap& bitmap, int x, int y)
{
    const int w = Image.Width(), h = Image.Height();
    x = std::max(x, 0);
    y = std::max(y, 0);
    // The far edge is applied last: a block 55 wide on a bitmap 50 wide gets Left = -5.
    if (x + w > bitmap.Width())
        x = bitmap.Width() - w;
    if (y + h > bitmap.Height())
        y = bitmap.Height() - h;
    Left = x;
    Top = y;
    Right = Left + w;
    Bottom = Top + h;
    MovePorts();
}

void TgraphicElement::PlaceAt(platform::Bitmap& bitmap, Point p)
{
    const int w = Image.Width(), h = Image.Height();
    // p is the wanted centre, snapped to the middle of its grid cell: x = 47 gives 50, so a block
    // 55 wide starts at 23.
    if (SnapToGrid)
        Clamp(bitmap, (p.x / GridSize) * GridSize + GridSize / 2 - w / 2,
              (p.y / GridSize) * GridSize + GridSize / 2 - h / 2);
    else
        Clamp(bitmap, p.x - w / 2, p.y - h / 2);
    Draw(bitmap.Canvas());
    for (Tport* port : InputPorts)
        port->DrawConnections(bitmap);
    for (Tport* port : OutputPorts)
        port->DrawConnections(bitmap);
}

void TgraphicElement::FitInto(platform::Bitmap& bitmap)
{
    int x = Left, y = Top;
    if (SnapToGrid) {
        // Here the top-left corner is snapped, not the centre: a Left of 47 becomes 50, and 50
        // stays 50 on a repeat.
        x = (x / GridSize) * GridSize + GridSize / 2;
        y = (y / GridSize) * GridSize + GridSize / 2;
    }
    Clamp(bitmap, x, y);
}

void TgraphicElement::MoveTo(Point topLeft)
{
    // Within the largest canvas, so that the far edges stay well inside an int.
    Left = std::clamp(topLeft.x, 0, std::max(platform::MaxCanvasSide - Image.Width(), 0));
    Top = std::clamp(topLeft.y, 0, std::max(platform::MaxCanvasSide - Image.Height(), 0));
    Right = Left + Image.Width();
    Bottom = Top + Image.Height();
    MovePorts();
}

void TgraphicElement::Draw(platform::Canvas& canvas)
{
    // Out of view the block keeps no picture: many blocks cost memory for those in view only.
    if (!canvas.Area().intersects(QRect(Left, Top, Image.Width(), Image.Height()))) {
        Image.KeepNone();
        Pictured = false;
        return;
    }
    canvas.Draw(Left, Top, Picture());
}

HitResult TgraphicElement::HitTest(Point p)
{
    HitResult hit;
    if (Left < p.x && p.x < Right && Top < p.y && p.y < Bottom)
        hit.Element = this;
    // Ports are tested after the body and replace it, so a dot wins over the box beneath it. If
    // several match, the last one tested wins, outputs after inputs.
    for (Tport* port : InputPorts)
        if (port->IsNear(p))
            hit = {nullptr, port};
    for (Tport* port : OutputPorts)
        if (port->IsNear(p))
            hit = {nullptr, port};
    return hit;
}

QSize ElementsExtent()
{
    QSize extent(0, 0);
    for (const TgraphicElement* element : Elements)
        extent = extent.expandedTo(QSize(element->Right, element->Bottom));
    return extent;
}

QString UniqueElementName(const QString& base)
{
    // The namer is temporary and rereads all blocks, so the name is not reserved: a second call
    // before a block bears it gives the same name.
    return ElementNamer().Next(base);
}

void TakeOutOfElements(TgraphicElement* element)
{
    // The block itself is not deleted; its destructor does not touch Elements, so the caller does
    // both.
    const auto found = std::find(Elements.begin(), Elements.end(), element);
    if (found != Elements.end())
        Elements.erase(found);
}
