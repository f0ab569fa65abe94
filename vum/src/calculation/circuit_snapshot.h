// The snapshot of a circuit that a calculation computes on: the engine's network, taken under
// the library lock with every parameter evaluated, centimetres converted to metres, nested
// circuits turned into branch chains and the settings read from the simulator.
#pragma once

#include "core/circuit.h"
#include "engine/network.h"

#include <cstddef>

namespace vum {

// How deep circuits may nest in one another: taking the snapshot and computing it recurse once
// per level, and a deeper nesting could overflow the stack.
constexpr std::size_t MaxCircuitNesting = 1000;

// Throws vum::Error naming the circuit for an empty place or a nesting deeper than
// MaxCircuitNesting, and naming the parameter for one that cannot be evaluated. An empty circuit
// and one that contains itself are taken as they are: the engine refuses them when it compiles the
// network.
engine::Network SnapshotCircuit(const Circuit& circuit);

} // namespace vum
