// Play requests made from the drawn circuit.
#include "playing/play_request.h"

#include "model/circuit_capture.h"

#include <formats/library_circuit.h>

// Fills a PlayRequest from a capture taken at the moment of the call. The start block is either
// searched for in that same capture or named by the caller.
PlayRequest FingeringRequest(const QString& fingering)
{
    PlayRequest request;
    request.Document = CaptureCircuit();
    request.Start = format::FindStartBlock(request.Document);
    request.Fingering = fingering.toStdString();
    request.Title = QStringLiteral("fingering %1").arg(fingering);
    return request;
}

// Fingering stays unset, which makes PlayedInstrument leave the holes alone and give no target
// note.
PlayRequest DrawnRequest(const QString& start)
{
    PlayRequest request;
    request.Document = CaptureCircuit();
    request.Start = start.toStdString();
    request.Title = QStringLiteral("the circuit from %1").arg(start);
    return request;
}
