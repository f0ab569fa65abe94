// What the Play dialog plays: a copy of the drawn circuit, calculated from one block, with the
// holes of one of its fingerings set or as the blocks hold them.
#pragma once

#include <QString>
#include <formats/circuit_file.h>
#include <optional>
#include <string>

struct PlayRequest
{
    format::CircuitDocument Document;
    std::string Start; // the block the calculation starts from
    std::optional<std::string> Fingering;
    QString Title; // what is played, as the dialog names it
};

// The drawn circuit with the fingering's holes, from the block no wire feeds, as the tuning
// table calculates it. Throws format::CircuitFileError when no single block is the start.
PlayRequest FingeringRequest(const QString& fingering);

// The drawn circuit from the block named start with the holes as drawn.
PlayRequest DrawnRequest(const QString& start);
