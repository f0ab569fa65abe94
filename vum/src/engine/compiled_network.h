// The network after validation, in a form both wave types work from: every chain a list of
// parts in circuit order with its termination resolved (implicit radiation included).
#pragma once

#include "engine/network.h"

#include <string>
#include <vector>

namespace vum::engine {

struct Part
{
    enum class Kind { Tube, Horn, Jump, Branch, Hole };
    Kind kind = Kind::Tube;
    const std::string* name = nullptr; // element name, for messages
    double r1 = 0, r2 = 0, length = 0; // metres; a cylinder has r1 = r2, a hole the bore's
    double flare = 0;                  // Horn only
    double bendRadius = 0;             // 0: straight
    int branch = -1;                   // Branch only: chain index
    double holeRadius = 0, chimney = 0; // Hole only
    bool holeOpen = true, flanged = false;
};

struct CompiledChain
{
    const std::string* name = nullptr;
    std::vector<Part> parts;
    TerminationKind termination = TerminationKind::Zorumski;
    const std::string* terminationName = nullptr; // null when the radiation is implicit
    double endRadius = 0;                         // output radius of the last element
};

// Horns are graded into pieces along their length, and so are cones and horns with more than
// one mode: longer ones would take unbounded time and memory (metres).
constexpr double LongestGradedLength = 1000;

// Validates the network (vum::Error naming the element or circuit) and resolves terminations.
// The one place that refuses an empty circuit and a circuit that contains itself.
std::vector<CompiledChain> CompileNetwork(const Network& network);

} // namespace vum::engine
