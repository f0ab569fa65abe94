// A play request built in a simulator of its own, ready to be played on a worker thread: the
// fingering's holes set, the bore's input and the note the fingering should play.
#pragma once

#include "playing/play_request.h"

#include <QString>
#include <design/document_circuit.h>
#include <design/playing.h>
#include <optional>

class PlayedInstrument
{
public:
    // Throws std::exception with the reason when the request cannot be built or played: a
    // refused document, an unknown fingering, a bore that does not start with a duct.
    explicit PlayedInstrument(const PlayRequest& request);

    const design::DocumentCircuit& Circuit() const { return circuit; }
    double InputRadius() const { return inputRadius; } // cm
    // Zc = rho c / S of the input at the circuit's temperature, acoustic ohms.
    double CharacteristicImpedance() const;
    std::optional<double> Target() const { return target; } // Hz, the fingering's note
    QString TargetName() const { return targetName; }       // as the table names it
    int Register() const { return reg; }                    // 0 without a fingering
    double A4() const { return a4; }
    // As vum-play chooses: a jet for a table whose notes sound at the minima of |Z|, a reed
    // otherwise.
    design::Player DefaultPlayer() const { return defaultPlayer; }

private:
    design::DocumentCircuit circuit;
    double inputRadius = 0;
    std::optional<double> target;
    QString targetName;
    int reg = 0;
    double a4 = format::DefaultA4;
    design::Player defaultPlayer = design::Player::Reed;
};
