// Compiling a circuit into the engine's immutable network: parameters evaluated, centimetres
// converted to metres, nested circuits turned into branch chains, settings from the simulator.
#pragma once

#include "core/circuit.h"
#include "engine/network.h"

namespace vum {

// Throws vum::Error naming the circuit for an empty circuit, an empty place, a circuit that
// contains itself, and naming the parameter for one that cannot be evaluated.
engine::Network CompileNetwork(const Circuit& circuit);

} // namespace vum
