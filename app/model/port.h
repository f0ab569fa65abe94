// A connection point of a block: the wires attached to it and its place on the canvas.
#pragma once

#include "platform/point.h"

#include <cstdint>
#include <vector>

namespace platform {
class Bitmap;
}
class TgraphicElement;
class Tconnection;

enum PortKind : uint8_t { pkOutput = 0, pkInput = 1 };

class Tport
{
public:
    Tport(TgraphicElement* owner, int32_t index, PortKind kind);
    // Takes every attached wire out of Connections and destroys it, newest first.
    ~Tport();
    Tport(const Tport&) = delete;
    Tport& operator=(const Tport&) = delete;

    bool HasConnections() const { return !ConnectionList.empty(); }
    Tconnection* FirstConnection() const;
    Tconnection* GetConnection(int32_t i) const;
    int32_t ConnectionCount() const { return int32_t(ConnectionList.size()); }
    // Both throw std::invalid_argument("Error: connection is nil") when given nil.
    void AddConnection(Tconnection* connection);
    void RemoveConnection(Tconnection* connection);

    Point GetPosition() const { return Position; }
    Point GetOffset() const { return Offset; }
    Point GetDirection() const { return Direction; }
    void SetOffset(Point p) { Offset = p; }
    void SetDirection(Point p) { Direction = p; }
    void MoveWith(Point origin) { Position = origin + Offset; }
    // Inside the 7 x 7 square centred on the port.
    bool IsNear(Point p) const;
    void DrawConnections(platform::Bitmap& bitmap) const;

    TgraphicElement* Owner;
    int32_t Index;
    PortKind Kind;
    std::vector<Tconnection*> ConnectionList;
    Point Position;
    Point Offset;
    Point Direction;
};
