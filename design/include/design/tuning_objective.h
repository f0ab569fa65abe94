// How far a design's fingerings play from their notes, as a function of its free parameters:
// what an optimisation minimises. Each fingering has a copy of the circuit of its own, its holes
// set once, so that the fingerings are calculated side by side on several threads.
#pragma once

#include <design/document_circuit.h>
#include <formats/circuit_file.h>
#include <memory>
#include <string>
#include <vector>

namespace design {

class TuningObjective
{
public:
    // What a fingering deviates by when its resonance cannot be found or the library refuses
    // the design: more than any found within the octave the search looks in, and finite.
    static constexpr double PenaltyCents = 2400;

    // The fingerings of the document's table and its problem's free parameters, the circuit
    // built from the block named start; threads: how many fingerings are calculated at once
    // (0: as many as the process may run on). Throws std::invalid_argument for a document
    // without a fingering table, and format::CircuitFileError when it cannot be built.
    TuningObjective(const format::CircuitDocument& document, const std::string& start,
                    int threads = 0);
    ~TuningObjective();

    // The deviation in cents of each fingering of the table, in order, with the free
    // parameters at values (one per free parameter, in the problem's order): PenaltyCents for a
    // fingering whose resonance cannot be found, and for every fingering when the library
    // refuses the values.
    std::vector<double> Deviations(const std::vector<double>& values) const;
    // The weighted sum of the squared deviations.
    double Cost(const std::vector<double>& deviations) const;

private:
    struct Fingered; // a fingering with its circuit
    std::vector<format::FreeParameter> free;
    std::vector<std::unique_ptr<Fingered>> fingerings;
    unsigned threads = 1;
};

} // namespace design
