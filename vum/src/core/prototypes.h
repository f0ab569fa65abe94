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
// straight tube), R1, R2 and BendRadius are in centimetres; Flare is dimensionless;
// Termination is chosen from a list.
enum class Field { Length, Radius, R1, R2, BendRadius, Flare, Termination };

// One text of a list-valued parameter and the termination it selects.
struct Choice
{
    std::string text;
    engine::TerminationKind termination;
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
