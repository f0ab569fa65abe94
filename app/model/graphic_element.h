// A block of the drawn circuit: a named rounded box with port dots, rendered once into its own
// image, placed on the canvas and bound to an element of the simulation library.
#pragma once

#include "model/port.h"
#include "platform/bitmap.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>
#include <vum/vum.h>

namespace platform {
class Canvas;
}

class TgraphicElement;

// The answer of a hit test: at most one of the two is set.
struct HitResult
{
    TgraphicElement* Element = nullptr;
    Tport* Port = nullptr;
    bool IsNothing() const { return !Element && !Port; }
};

// Names and model names longer than this are cut where they enter the block.
constexpr int MaxNameLength = 100;

class TgraphicElement
{
public:
    TgraphicElement(const QString& name, int32_t outputCount, int32_t inputCount,
                    const QString& modelName);
    // Destroys the ports with their wires and the library element.
    ~TgraphicElement();
    TgraphicElement(const TgraphicElement&) = delete;
    TgraphicElement& operator=(const TgraphicElement&) = delete;

    void Setup(const QString& name, int32_t outputCount, int32_t inputCount,
               const QString& modelName);
    void SetModel(const QString& modelName);
    QString GetName() const { return Name; }
    QString GetModelName() const { return ModelName; }
    VUMHandle GetSimElement() const { return SimElement; }
    // Forgets the library element without destroying it (it died with its simulator).
    void DetachSimElement() { SimElement = nullptr; }

    void PlaceAt(platform::Bitmap& bitmap, Point p);
    void FitInto(platform::Bitmap& bitmap);
    // Puts the top-left corner at topLeft, without the grid and wherever the canvas ends (it
    // grows to hold the block): undo and files give back exactly where the block stood. A
    // corner beyond the largest canvas (platform::MaxCanvasSide) is pulled back inside it.
    void MoveTo(Point topLeft);
    void Draw(platform::Canvas& canvas);
    // The block's picture, drawn when first asked for (Image holds it then). A block drawn out
    // of the part its canvas holds lets go of it.
    const platform::Bitmap& Picture();
    HitResult HitTest(Point p);
    Tport* OutputPort(int32_t i) { return OutputPorts[i]; }
    Tport* InputPort(int32_t i) { return InputPorts[i]; }
    void SetVisited(bool visited) { Visited = visited; }

    QString Name;
    QString ModelName;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::vector<Tport*> OutputPorts;
    std::vector<Tport*> InputPorts;
    int32_t OutputCount = 0, InputCount = 0;
    platform::Bitmap Image; // the block's size; its pixels while Picture() holds them
    VUMHandle SimElement = nullptr;
    bool Visited = false;

private:
    void MovePorts();
    bool Pictured = false;
    void Clamp(const platform::Bitmap& bitmap, int x, int y);
};

// Every block of the circuit in the order of creation (drawing and hit order); owns them.
extern std::vector<TgraphicElement*> Elements;
extern bool SnapToGrid;

// The smallest canvas holding every block: their largest right and bottom edges.
QSize ElementsExtent();
// The first of base, base1, base2, ... that no block bears.
QString UniqueElementName(const QString& base);
// Takes the first occurrence of the block out of Elements (nothing when absent).
void TakeOutOfElements(TgraphicElement* element);
