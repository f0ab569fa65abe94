// A data property: one parameter of a simulator or of an element's model. A number property
// keeps its expression as written and its last evaluated value; a list-valued property keeps
// one of the texts of its range.
#pragma once

#include "core/object.h"
#include "core/range.h"
#include "core/value.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vum {

// The values a number property accepts.
struct NumberLimits
{
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minOpen = false; // true: min itself is refused
    bool integer = false;
};

class DataProperty : public Object
{
public:
    DataProperty(std::string name, std::string description, NumberLimits limits,
                 double defaultValue);
    DataProperty(std::string name, std::string description, std::vector<std::string> choices,
                 const std::string& defaultChoice);
    // A copy with its own identity (an element's parameters are copied from its prototype).
    std::unique_ptr<DataProperty> Clone() const;

    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }

    bool IsList() const { return range != nullptr; }
    Range* GetRange() const { return range.get(); }
    Value& GetValue() const { return *value; }

    // The element whose parameter this is; its name prefixes the target. nullptr: a simulator
    // parameter or a prototype's default.
    void SetElementName(const std::string* elementName) { this->elementName = elementName; }
    // "Cyl.length" for an element parameter, "LowerFrequencyLimit" for a simulator's.
    std::string Target() const;
    // The expression as written, or the chosen text of a list-valued property.
    const std::string& Expression() const { return expression; }
    bool HasReferences() const { return hasReferences; }
    // "Cyl.length = 10".
    std::string DefinitionString() const;

    // Throws vum::Error naming the target when the number is not acceptable.
    void CheckNumber(double number) const;
    // The list text matching choice with letter case ignored; throws vum::Error when none does.
    const std::string& MatchChoice(const std::string& choice) const;

    void AssignNumber(const std::string& expression, double number, bool hasReferences);
    void AssignChoice(const std::string& choice);
    void UpdateNumber(double number) { value->number = number; }

private:
    std::string name;
    std::string description;
    NumberLimits limits;
    std::unique_ptr<Range> range;
    std::unique_ptr<Value> value;
    std::string expression;
    bool hasReferences = false;
    const std::string* elementName = nullptr;
};

// The property named wanted: the exact name first, then with letter case ignored; nullptr if none.
DataProperty* FindByName(const std::vector<std::unique_ptr<DataProperty>>& properties,
                         const std::string& wanted);

} // namespace vum
