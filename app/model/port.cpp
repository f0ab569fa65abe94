// Port bookkeeping: attached wires, position on the canvas, the hit square.
#include "model/port.h"

#include "model/connection.h"
#include "platform/bitmap.h"

#include <algorithm>
#include <stdexcept>

Tport::Tport(TgraphicElement* owner, int32_t index, PortKind kind)
    : Owner(owner), Index(index), Kind(kind)
{
}

Tport::~Tport()
{
    // Each wire's destruction removes it from this list too, so take the newest each time.
    while (!ConnectionList.empty()) {
        Tconnection* connection = ConnectionList.back();
        TakeOutOfConnections(connection);
        const size_t before = ConnectionList.size();
        delete connection;
        if (ConnectionList.size() == before) // not registered here: only drop the reference
            ConnectionList.pop_back();
    }
}

Tconnection* Tport::FirstConnection() const
{
    return ConnectionList.empty() ? nullptr : ConnectionList.front();
}

Tconnection* Tport::GetConnection(int32_t i) const
{
    return i < ConnectionCount() ? ConnectionList[size_t(i)] : nullptr;
}

void Tport::AddConnection(Tconnection* connection)
{
    if (!connection)
        throw std::invalid_argument("Error: connection is nil");
    ConnectionList.push_back(connection);
}

void Tport::RemoveConnection(Tconnection* connection)
{
    if (!connection)
        throw std::invalid_argument("Error: connection is nil");
    const auto found = std::find(ConnectionList.begin(), ConnectionList.end(), connection);
    if (found != ConnectionList.end())
        ConnectionList.erase(found);
}

bool Tport::IsNear(Point p) const
{
    return Position.x - 4 < p.x && p.x < Position.x + 4 && Position.y - 4 < p.y &&
           p.y < Position.y + 4;
}

void Tport::DrawConnections(platform::Bitmap& bitmap) const
{
    for (const Tconnection* connection : ConnectionList)
        connection->Draw(bitmap.Canvas());
}
