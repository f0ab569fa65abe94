// Data properties: expression, value, limits and definition string of one parameter.
#include "core/data_property.h"

#include "base/error.h"
#include "base/text.h"

#include <cmath>

namespace vum {

// Holds a parameter in two forms that must agree: the expression as text and the value computed
// from it. A range exists only for list properties and decides which form applies. Numbers pass
// through CheckNumber and AssignNumber as separate steps, the caller being responsible for the
// check, while AssignChoice validates through MatchChoice itself. Errors name the parameter
// through Target.
DataProperty::DataProperty(std::string name, std::string description, NumberLimits limits,
                           double defaultValue)
    : Object(Kind::DataProperty), name(std::move(name)), description(std::move(description)),
      limits(limits), value(std::make_unique<Value>(this->name)),
      expression(text::FormatNumber(defaultValue))
{
    value->number = defaultValue;
}

// The range and value are built from this->name because the argument has already been moved from;
// this needs name declared before them.
DataProperty::DataProperty(std::string name, std::string description,
                           std::vector<std::string> choices, const std::string& defaultChoice)
    : Object(Kind::DataProperty), name(std::move(name)), description(std::move(description)),
      range(std::make_unique<Range>(this->name, std::move(choices))),
      value(std::make_unique<Value>(this->name))
{
    value->type = Value::Type::Text;
    // Needs the range in place, and throws if the default is not among the choices.
    AssignChoice(defaultChoice);
}

// The element name is not copied, so the clone's Target is the bare name until SetElementName is
// called.
std::unique_ptr<DataProperty> DataProperty::Clone() const
{
    std::unique_ptr<DataProperty> copy;
    if (IsList()) {
        copy = std::make_unique<DataProperty>(name, description, range->Strings(), expression);
    } else {
        // The 0.0 is only a placeholder, which the next line replaces along with the expression
        // and reference flag.
        copy = std::make_unique<DataProperty>(name, description, limits, 0.0);
        copy->AssignNumber(expression, value->number, hasReferences);
    }
    return copy;
}

std::string DataProperty::Target() const
{
    // The name is read through the pointer on each call, so a renamed element shows at once; the
    // string must outlive its use here.
    return elementName ? *elementName + "." + name : name;
}

std::string DataProperty::DefinitionString() const
{
    return Target() + " = " + expression;
}

void DataProperty::CheckNumber(double number) const
{
    // Comes first because NaN would slip through the range comparisons below, and infinity through
    // unbounded limits.
    if (!std::isfinite(number))
        throw Error(Target() + ": the value is not a finite number.");
    if (limits.integer && number != std::floor(number))
        throw Error(Target() + ": the value " + text::FormatNumber(number) +
                    " is not a whole number.");
    if (number < limits.min || (limits.minOpen && number == limits.min))
        throw Error(Target() + ": the value " + text::FormatNumber(number) +
                    " is out of range: it must be " +
                    (limits.minOpen ? "greater than " : "at least ") +
                    text::FormatNumber(limits.min) + ".");
    if (number > limits.max)
        throw Error(Target() + ": the value " + text::FormatNumber(number) +
                    " is out of range: it must be at most " + text::FormatNumber(limits.max) +
                    ".");
}

// Valid only for a list property. The result refers to the range's own string, not the argument,
// which AssignChoice relies on.
const std::string& DataProperty::MatchChoice(const std::string& choice) const
{
    std::string allowed;
    for (const std::string& candidate : range->Strings()) {
        if (text::EqualNoCase(candidate, choice))
            return candidate;
        allowed += (allowed.empty() ? "" : ", ") + candidate;
    }
    throw Error(Target() + ": \"" + choice + "\" is not one of " + allowed + ".");
}

void DataProperty::AssignNumber(const std::string& expression, double number, bool hasReferences)
{
    this->expression = expression;
    this->hasReferences = hasReferences;
    value->number = number;
}

void DataProperty::AssignChoice(const std::string& choice)
{
    const std::string& spelled = MatchChoice(choice);
    const auto& strings = range->Strings();
    expression = spelled;
    value->text = spelled;
    // The number is the position in the list, found by pointer distance: with choices "A" and "B",
    // "b" stores the text "B" and the number 1.
    value->number = static_cast<double>(&spelled - strings.data());
}

DataProperty* FindByName(const std::vector<std::unique_ptr<DataProperty>>& properties,
                         const std::string& wanted)
{
    for (const auto& property : properties)
        if (property->Name() == wanted)
            return property.get();
    // A separate pass, so that an earlier name differing only in case cannot hide an exact match
    // further on.
    for (const auto& property : properties)
        if (text::EqualNoCase(property->Name(), wanted))
            return property.get();
    return nullptr;
}

} // namespace vum
