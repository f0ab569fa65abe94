// A wire from an output port to an input port, or the pending wire being drawn from one port;
// the connection rule; and the global list of registered wires.
#pragma once

#include "platform/point.h"

#include <cstdint>
#include <vector>

namespace platform {
class Canvas;
}
class TgraphicElement;
class Tport;

class Tconnection
{
public:
    Tconnection() = default;
    // A registered wire leaves the lists of both its ports; Connections is the caller's.
    ~Tconnection();
    Tconnection(const Tconnection&) = delete;
    Tconnection& operator=(const Tconnection&) = delete;

    static bool CanConnect(const Tport* a, const Tport* b);
    bool CanCompleteAt(Tport* port);
    void Connect(Tport* a, Tport* b);
    void BeginAt(Tport* port);
    void Draw(platform::Canvas& canvas) const;
    void DrawPending(platform::Canvas& canvas, Point end);

    TgraphicElement* OutputElement() const;
    TgraphicElement* InputElement() const;
    Tport* GetOutPort() const { return OutPort; }
    Tport* GetInPort() const { return InPort; }

    Tport* InPort = nullptr;
    Tport* OutPort = nullptr;
    bool Registered = false;
    bool Valid = false;
};

constexpr uint32_t WireColor = 0xBB6600;

// Every registered wire, in the order it was made; owns them.
extern std::vector<Tconnection*> Connections;

// Takes the first occurrence of the wire out of Connections (nothing when absent).
void TakeOutOfConnections(Tconnection* connection);
