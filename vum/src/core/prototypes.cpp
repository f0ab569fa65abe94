// The prototype models with their parameters, units and defaults (lengths and radii in cm).
#include "core/prototypes.h"

#include "base/text.h"

namespace vum::prototypes {
namespace {

NumberLimits NonNegative()
{
    return NumberLimits{0.0};
}

NumberLimits Positive()
{
    NumberLimits limits{0.0};
    limits.minOpen = true;
    return limits;
}

std::unique_ptr<DataProperty> Length(double value)
{
    return std::make_unique<DataProperty>("length", "Length along the axis in cm", NonNegative(),
                                          value);
}

std::unique_ptr<DataProperty> Radius(const char* name, const char* where, double value)
{
    return std::make_unique<DataProperty>(name, std::string("Radius ") + where + " in cm",
                                          NonNegative(), value);
}

std::unique_ptr<DataProperty> BendRadius()
{
    return std::make_unique<DataProperty>(
        "bendradius", "Radius of the bend, measured to the tube's axis, in cm", Positive(), 5.0);
}

std::unique_ptr<Model> MakeExact(const std::string& name)
{
    std::unique_ptr<Model> model;
    if (name == "Cylinder") {
        model = std::make_unique<Model>(name, "Straight cylindrical tube");
        model->Add(Length(10));
        model->Add(Radius("radius", "of the tube", 0.5));
    } else if (name == "Cone") {
        model = std::make_unique<Model>(name, "Truncated cone from radius r1 to radius r2");
        model->Add(Length(10));
        model->Add(Radius("r1", "at the input", 0.5));
        model->Add(Radius("r2", "at the output", 1));
    } else if (name == "Besselhorn") {
        model = std::make_unique<Model>(
            name, "Bessel horn from radius r1 to radius r2, radius law r(x) = b(x0 - x)^-flare");
        model->Add(Length(10));
        model->Add(Radius("r1", "at the input", 0.5));
        model->Add(Radius("r2", "at the output", 3));
        model->Add(std::make_unique<DataProperty>(
            "flare", "Flare exponent of the horn, dimensionless", NumberLimits{}, 0.7));
    } else if (name == "BentCylinder") {
        model = std::make_unique<Model>(name, "Cylindrical tube bent along a circular arc");
        model->Add(Length(10));
        model->Add(Radius("radius", "of the tube", 0.5));
        model->Add(BendRadius());
    } else if (name == "BentCone") {
        model = std::make_unique<Model>(name, "Truncated cone bent along a circular arc");
        model->Add(Length(10));
        model->Add(Radius("r1", "at the input", 0.5));
        model->Add(Radius("r2", "at the output", 1));
        model->Add(BendRadius());
    } else if (name == "BoreJump") {
        model = std::make_unique<Model>(name, "Abrupt change of radius from r1 to r2");
        model->Add(Radius("r1", "before the jump", 0.5));
        model->Add(Radius("r2", "after the jump", 1));
    } else if (name == "TerminationModel") {
        model = std::make_unique<Model>(name, "Acoustic end of the bore: what the last element "
                                              "radiates into");
        model->Add(std::make_unique<DataProperty>(
            "termination",
            "Reflecting: ideal open end (pressure zero); Zorumski: radiation of a duct in a "
            "baffle; Unflanged: radiation of a thin-walled unflanged pipe; Closed: rigid end "
            "(no flow)",
            std::vector<std::string>{"Reflecting", "Zorumski", "Unflanged", "Closed"}, "Zorumski"));
    }
    return model;
}

} // namespace

const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names{"Cylinder",        "Cone",     "Besselhorn",
                                                "BentCylinder",    "BentCone", "BoreJump",
                                                "TerminationModel"};
    return names;
}

std::unique_ptr<Model> Make(const std::string& name)
{
    for (const std::string& candidate : Names())
        if (candidate == name)
            return MakeExact(candidate);
    for (const std::string& candidate : Names())
        if (text::EqualNoCase(candidate, name))
            return MakeExact(candidate);
    return nullptr;
}

} // namespace vum::prototypes
