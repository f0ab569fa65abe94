// Wires: the connection rule, binding to two ports, drawing finished and pending wires.
#include "model/connection.h"

#include "model/port.h"
#include "platform/canvas.h"

#include <algorithm>

// Keeps wires and their ports in step. A wire is either pending, bound to one port by BeginAt, or
// registered by Connect, after which both ports list it until its destructor takes it out.
// CanCompleteAt tests a port for a pending wire and leaves the answer in Valid, which the next
// DrawPending uses for its colour. Putting wires into Connections and taking them out is left to
// the callers.
std::vector<Tconnection*> Connections;

namespace {
// An output port takes at most this many wires; an input port one.
constexpr int32_t MaxOutputWires = 999;
} // namespace

// Does not delete the wire; from here on the caller has to.
void TakeOutOfConnections(Tconnection* connection)
{
    const auto found = std::find(Connections.begin(), Connections.end(), connection);
    if (found != Connections.end())
        Connections.erase(found);
}

Tconnection::~Tconnection()
{
    // A pending wire was never added to its port's list, so there is nothing to take out.
    if (!Registered)
        return;
    if (InPort)
        InPort->RemoveConnection(this);
    if (OutPort)
        OutPort->RemoveConnection(this);
}

bool Tconnection::CanConnect(const Tport* a, const Tport* b)
{
    if (!a || !b)
        return false;
    if (a->Kind == b->Kind)
        return false;
    if (a->Owner == b->Owner)
        return false;
    // The input must be free and the output below the limit: with 998 wires it accepts one more,
    // with 999 none. The next test is the same with a and b swapped.
    if (a->Kind == pkInput && !(a->ConnectionCount() <= 0 && b->ConnectionCount() < MaxOutputWires))
        return false;
    if (b->Kind == pkInput && !(a->ConnectionCount() < MaxOutputWires && b->ConnectionCount() <= 0))
        return false;
    return true;
}

bool Tconnection::CanCompleteAt(Tport* port)
{
    Valid = false;
    // True when both ports are bound or neither is, so there is no single open end to complete.
    if ((InPort != nullptr) == (OutPort != nullptr))
        return false;
    Valid = CanConnect(InPort ? InPort : OutPort, port);
    return Valid;
}

// Checks only that the kinds differ, not the wire limits or the owners; those are CanConnect's to
// test beforehand. Null or two ports of one kind leave the wire unchanged.
void Tconnection::Connect(Tport* a, Tport* b)
{
    if (!a || !b)
        return;
    if (a->Kind == pkInput && b->Kind == pkOutput) {
        InPort = a;
        OutPort = b;
    } else if (a->Kind == pkOutput && b->Kind == pkInput) {
        InPort = b;
        OutPort = a;
    } else {
        return;
    }
    InPort->AddConnection(this);
    OutPort->AddConnection(this);
    Registered = true;
    Valid = true;
}

void Tconnection::BeginAt(Tport* port)
{
    if (port && port->Kind == pkInput) {
        InPort = port;
        OutPort = nullptr;
    } else if (port && port->Kind == pkOutput) {
        InPort = nullptr;
        OutPort = port;
    }
    Registered = false;
    Valid = false;
}

void Tconnection::Draw(platform::Canvas& canvas) const
{
    canvas.SetPenColor(WireColor);
    canvas.SetPenWidth(2);
    if (!InPort || !OutPort)
        return;
    const Point in = InPort->Position, out = OutPort->Position;
    // Each port's Direction is added to its position, giving a short stub at both ends before the
    // line crosses over.
    canvas.Polyline({in, in + InPort->Direction, out + OutPort->Direction, out});
}

void Tconnection::DrawPending(platform::Canvas& canvas, Point end)
{
    canvas.SetPenColor(Valid ? 0x00FF00 : 0x00FFFF);
    // The answer serves one drawing only; without a new CanCompleteAt the next one uses the other
    // colour.
    Valid = false;
    canvas.SetPenWidth(2);
    if ((InPort != nullptr) == (OutPort != nullptr))
        return;
    const Tport* port = InPort ? InPort : OutPort;
    canvas.Polyline({port->Position, port->Position + port->Direction, end, end});
}

TgraphicElement* Tconnection::OutputElement() const
{
    return OutPort ? OutPort->Owner : nullptr;
}

TgraphicElement* Tconnection::InputElement() const
{
    return InPort ? InPort->Owner : nullptr;
}
