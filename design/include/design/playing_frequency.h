// The frequency a circuit plays in a register, found precisely and cheaply: the extremum of |Z|
// located on a coarse scan, then the root of its derivative by Newton's method, the impedance
// calculated at a handful of frequencies each time instead of over a whole grid.
#pragma once

#include <formats/circuit_file.h>
#include <optional>
#include <vum/vum.h>

namespace design {

struct ResonanceSearch
{
    double Target = 0; // Hz, the note the register should play
    int Register = 1;  // 1: the first resonance of the kind
    format::SoundingExtremum Extremum = format::SoundingExtremum::Peak;
    // Hz, where the count of resonances starts: the simulator's lower frequency limit, as the
    // tuning table counts them, or Target / (8 Register) when that is higher, since no air
    // column's first resonance lies that far below a register's.
    double Lowest = 10;
    int Threads = 1; // as VUMInputImpedanceAt takes them
};

// The frequency, within 2e-9 of itself (well under 0.001 cent), of the register's extremum of
// |Z|: the Register-th peak (or minimum) of |Z| counted on a scan of 1/24 octave from Lowest
// up to an octave above the target, then the zero of d|Z|/df between that sample's neighbours.
// nullopt when the scan holds fewer such resonances. Throws std::runtime_error with the
// library's reason when it refuses the calculation.
std::optional<double> PlayingFrequency(VUMHandle circuit, const ResonanceSearch& search);

} // namespace design
