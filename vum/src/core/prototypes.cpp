// The prototype models with their parameters, units and defaults (lengths and radii in cm).
#include "core/prototypes.h"

#include "base/text.h"

namespace vum::prototypes {
namespace {

using engine::ElementKind;
using engine::TerminationKind;

// Holds the catalogue of models an element can be made from and turns a row of it into a live
// Model. The small helpers build single parameters, and MakeTable combines them into rows that
// pair a name and an engine element kind with a parameter list. Table builds the rows on its first
// call and keeps them. Find searches them by name, and Make converts the row it finds, parameter
// by parameter, into data properties on a new Model. An unknown name comes back as a null pointer,
// which the simulator turns into an Error.
NumberLimits NonNegative()
{
    return NumberLimits{0.0};
}

NumberLimits Positive()
{
    // The bound itself is excluded, so 0 is refused while any number above it passes.
    NumberLimits limits{0.0};
    limits.minOpen = true;
    return limits;
}

Parameter Number(std::string name, std::string description, Field field, NumberLimits limits,
                 double value)
{
    // The values follow the order of Parameter's fields. The empty choices list at the end is what
    // makes MakeDataProperty build a number property.
    return Parameter{std::move(name), std::move(description), field, limits, value, {}, {}};
}

Parameter Length(double value)
{
    return Number("length", "Length along the axis in cm", Field::Length, NonNegative(), value);
}

Parameter Radius(const char* name, const char* where, Field field, double value)
{
    return Number(name, std::string("Radius ") + where + " in cm", field, NonNegative(), value);
}

Parameter BendRadius()
{
    return Number("bendradius", "Radius of the bend, measured to the tube's axis, in cm",
                  Field::BendRadius, Positive(), 5.0);
}

Parameter Flare()
{
    return Number("flare", "Flare exponent of the horn, dimensionless", Field::Flare,
                  NumberLimits{}, 0.7);
}

Parameter Termination()
{
    // For a list-valued parameter the limits and the default number are fillers that
    // MakeDataProperty does not read. The default is given by its text, so a renamed choice has to
    // be changed here in both places.
    return Parameter{"termination",
                     "Reflecting: ideal open end (pressure zero); Zorumski: radiation of a duct "
                     "in a baffle; Unflanged: radiation of a thin-walled unflanged pipe; Closed: "
                     "rigid end (no flow)",
                     Field::Termination,
                     NumberLimits{},
                     0,
                     {{"Reflecting", int(TerminationKind::Reflecting)},
                      {"Zorumski", int(TerminationKind::Zorumski)},
                      {"Unflanged", int(TerminationKind::Unflanged)},
                      {"Closed", int(TerminationKind::Closed)}},
                     "Zorumski"};
}

// The tone hole: a zero-length two-port of the main bore, in the bore of the duct before it.
std::vector<Parameter> ToneHoleParameters()
{
    // A choice's value is not its position: "Open" stands first, at index 0, but selects 1. Code
    // that has the index of a text must go through Choice::value to get what it selects.
    return {
        Number("radius", "Radius of the hole in cm", Field::HoleRadius, Positive(), 0.4),
        Number("height", "Height of the hole's chimney, from the bore's wall to its top, in cm",
               Field::Height, NonNegative(), 0.5),
        Parameter{"state",
                  "Open: the hole radiates at its top; Closed: the chimney is stopped there",
                  Field::HoleState,
                  NumberLimits{},
                  0,
                  {{"Open", 1}, {"Closed", 0}},
                  "Open"},
        Parameter{"radiation",
                  "Unflanged: the top of a thin chimney; Flanged: a hole in a thick wall, "
                  "radiating as in a baffle",
                  Field::HoleEnd,
                  NumberLimits{},
                  0,
                  {{"Unflanged", 0}, {"Flanged", 1}},
                  "Unflanged"},
    };
}

std::vector<Prototype> MakeTable()
{
    // The same parameter name can fill different fields: "radius" goes to Field::Radius for a
    // cylinder but to Field::HoleRadius for a tone hole. Code that fills the engine's element
    // should therefore go by the field, not by the name.
    return {
        {"Cylinder",
         "Straight cylindrical tube",
         ElementKind::Cylinder,
         {Length(10), Radius("radius", "of the tube", Field::Radius, 0.5)}},
        {"Cone",
         "Truncated cone from radius r1 to radius r2",
         ElementKind::Cone,
         {Length(10), Radius("r1", "at the input", Field::R1, 0.5),
          Radius("r2", "at the output", Field::R2, 1)}},
        {"Besselhorn",
         "Bessel horn from radius r1 to radius r2, radius law r(x) = b(x0 - x)^-flare",
         ElementKind::Besselhorn,
         {Length(10), Radius("r1", "at the input", Field::R1, 0.5),
          Radius("r2", "at the output", Field::R2, 3), Flare()}},
        {"BentCylinder",
         "Cylindrical tube bent along a circular arc",
         ElementKind::BentCylinder,
         {Length(10), Radius("radius", "of the tube", Field::Radius, 0.5), BendRadius()}},
        {"BentCone",
         "Truncated cone bent along a circular arc",
         ElementKind::BentCone,
         {Length(10), Radius("r1", "at the input", Field::R1, 0.5),
          Radius("r2", "at the output", Field::R2, 1), BendRadius()}},
        {"BoreJump",
         "Abrupt change of radius from r1 to r2",
         ElementKind::BoreJump,
         {Radius("r1", "before the jump", Field::R1, 0.5),
          Radius("r2", "after the jump", Field::R2, 1)}},
        {"ToneHole",
         "Tone hole in the bore between two ducts, open or closed; radius at most the bore's",
         ElementKind::ToneHole,
         ToneHoleParameters()},
        {"TerminationModel",
         "Acoustic end of the bore: what the last element radiates into",
         ElementKind::Termination,
         {Termination()}},
    };
}

std::unique_ptr<DataProperty> MakeDataProperty(const Parameter& parameter)
{
    if (parameter.choices.empty())
        return std::make_unique<DataProperty>(parameter.name, parameter.description,
                                              parameter.limits, parameter.defaultNumber);
    // The property gets just the texts, in table order; the values they select stay behind in the
    // table.
    std::vector<std::string> texts;
    for (const Choice& choice : parameter.choices)
        texts.push_back(choice.text);
    return std::make_unique<DataProperty>(parameter.name, parameter.description, std::move(texts),
                                          parameter.defaultChoice);
}

} // namespace

const std::vector<Prototype>& Table()
{
    // Initialised once, even when threads race for the first call, and constant afterwards, so the
    // pointers Find returns into it stay valid.
    static const std::vector<Prototype> table = MakeTable();
    return table;
}

const Prototype* Find(const std::string& name)
{
    // Two full passes let an exact name win over an earlier row that differs in letter case.
    // "cone" matches nothing here and finds "Cone" in the second pass.
    for (const Prototype& prototype : Table())
        if (prototype.name == name)
            return &prototype;
    for (const Prototype& prototype : Table())
        if (text::EqualNoCase(prototype.name, name))
            return &prototype;
    return nullptr;
}

std::unique_ptr<Model> Make(const std::string& name)
{
    const Prototype* prototype = Find(name);
    if (!prototype)
        return nullptr;
    // The model takes the table's spelling, not the caller's: Make("cone") gives a model named
    // "Cone". Its properties are new objects, so changing them leaves the table's defaults alone.
    auto model = std::make_unique<Model>(prototype->name, prototype->description);
    for (const Parameter& parameter : prototype->parameters)
        model->Add(MakeDataProperty(parameter));
    return model;
}

} // namespace vum::prototypes
