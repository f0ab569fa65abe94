// Circuit files on disk: reading one whole, and writing one so that the old file stays whole
// until the new one is completely written.
#pragma once

#include <QString>
#include <formats/circuit_file.h>
#include <optional>

// Throws format::CircuitFileError with the reason, an unreadable file included.
format::CircuitDocument ReadCircuitFileFrom(const QString& fileName);
// Writes through a temporary file beside the target that replaces it only when complete;
// answers the reason of a failure, with the file as it was, or nothing.
std::optional<QString> WriteCircuitFileTo(const QString& fileName,
                                          const format::CircuitDocument& document);
