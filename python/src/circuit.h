// A circuit of a simulator, as Python sees it: an ordered chain of elements and of circuits
// joined as side branches.
#pragma once

#include "element.h"

#include <formats/library_circuit.h>

#include <memory>
#include <optional>
#include <pybind11/numpy.h>
#include <string>
#include <variant>
#include <vector>

namespace pyvum {

class Circuit;
using Part = std::variant<std::shared_ptr<Element>, std::shared_ptr<Circuit>>;

class Circuit
{
public:
    Circuit(std::shared_ptr<Simulator> simulator, VUMHandle handle);

    // The live handle; raises vum.Error once the circuit or its simulator is gone.
    VUMHandle Handle() const;
    const std::shared_ptr<Simulator>& Owner() const { return simulator; }
    bool IsAlive() const { return !destroyed && simulator->IsOpen(); }

    std::string Name() const;
    // Appends an element, or a circuit as a side branch. A circuit that would contain itself,
    // directly or through its branches, is refused.
    void Append(const Part& part);
    // Records a reference the library already holds (an instrument read from a file).
    void Adopt(const Part& part) { parts.push_back(part); }
    void Clear();
    // The parts still alive, in order: the library drops destroyed ones from every circuit.
    std::vector<Part> Parts() const;
    void Destroy();

    // The input impedance over the simulator's frequency range, or at the frequencies given;
    // see impedance.h.
    py::array Impedance(const py::object& progress, int threads,
                        const py::object& frequencies) const;
    // The input impedance of each variant given by a row of values; see impedance.h.
    py::list Impedances(const std::vector<std::string>& parameters, const py::object& values,
                        int threads) const;

    // The circuit file it was read from, with its fingering table (read_circuit only).
    void KeepDocument(format::CircuitDocument document, format::CircuitElements elements,
                      std::string start);
    std::vector<std::string> Fingerings() const;
    // Sets the holes the fingering of that name names; vum.Error for no such fingering.
    void ApplyFingering(const std::string& name) const;
    // The tuning table as a structured array; see design/tuning_table.h.
    py::array Tuning(int threads, bool played) const;
    // The design brought in tune; see design/optimiser.h and the docstring.
    py::dict Optimise(const py::object& free, bool global, int threads, int maxEvaluations,
                      const py::object& progress) const;
    // The radius (cm) of its first element; vum.Error when it starts with no duct.
    double InputRadius() const;
    // The circuit played in the time domain, with the fingering of that name set first; see
    // playing.cpp: (signal, sample rate, frequency).
    py::tuple Play(const std::optional<std::string>& fingering,
                   const std::optional<std::string>& player, double pressure, double seconds,
                   double sampleRate, int threads) const;

private:
    bool Reaches(const Circuit& circuit) const;

    std::shared_ptr<Simulator> simulator;
    VUMHandle handle;
    bool destroyed = false;
    std::shared_ptr<const format::CircuitDocument> document; // null unless read from a file
    format::CircuitElements elements;
    std::string start; // the block the file's circuit was built from
    // Mirrors the library's references, and keeps their Python objects alive with it.
    std::vector<Part> parts;
};

std::shared_ptr<Circuit> CreateCircuit(const std::shared_ptr<Simulator>& simulator,
                                       const std::optional<std::string>& name);

} // namespace pyvum
