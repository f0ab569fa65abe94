// The table of prototype models: each with its parameters (units, ranges, defaults) and the
// engine element it becomes. The root object's prototypes and a circuit's snapshot are both
// made from it, so a model and its calculation cannot disagree.
#pragma once

#include "core/model.h"
#include "engine/network.h"

#include <memory>
#include <string>
#include <vector>

namespace vum::prototypes {

// The field of the engine's element a parameter's value fills. Length, Radius (both ends of a
// straight tube), R1, R2, BendRadius, HoleRadius and Height (a tone hole's chimney) are in
// centimetres; Flare is dimensionless; Termination, HoleState and HoleEnd are chosen from a list.
enum class Field {
    Length,
    Radius,
    R1,
    R2,
    BendRadius,
    Flare,
    Termination,
    HoleRadius,
    Height,
    HoleState,
    HoleEnd
};

// One text of a list-valued parameter and what it selects: an engine::TerminationKind for a
// termination; for a hole's state and end, 1 for "Open" and "Flanged", 0 for the other.
struct Choice
{
    std::string text;
    int value;
};

struct Parameter
{
    std::string name;
    std::string description; // states the unit
    Field field;
    NumberLimits limits; // a number parameter's range
    double defaultNumber = 0;
    std::vector<Choice> choices; // not empty: a list-valued parameter
    std::string defaultChoice;
};

struct Prototype
{
    std::string name;
    std::string description;
    engine::ElementKind kind;
    std::vector<Parameter> parameters; // in the order the model lists them
};

// In the order the root object lists them.
const std::vector<Prototype>& Table();
// Exact name first, then letter case ignored; nullptr when no prototype has this name.
const Prototype* Find(const std::string& name);
// A new model with the prototype's defaults; nullptr when no prototype has this name.
std::unique_ptr<Model> Make(const std::string& name);

} // namespace vum::prototypes
