// Evaluation of parameters with references, cycle detection and limits.
#include "params/parameter_evaluator.h"

#include "base/error.h"
#include "params/expression.h"

#include <algorithm>

namespace vum::params {

// Computes a parameter's number by recursion: Evaluate reads the expression, or its override if
// there is one, and each name in it is resolved to a property and evaluated in turn. Finished
// numbers are cached, while the path of unfinished ones exposes cycles. Overrides belong before
// the first Evaluate, because a new one drops only its own property's cached number, not those
// computed from it.
void ParameterEvaluator::Override(DataProperty& property, const std::string& expression)
{
    overrides[&property] = expression;
    values.erase(&property);
}

DataProperty& ParameterEvaluator::ResolveReference(DataProperty& from,
                                                   const std::string& name) const
{
    DataProperty* found = nullptr;
    try {
        found = &simulator.ResolveTarget(name);
    } catch (const Error& error) {
        throw Error(from.Target() + ": the value refers to " + error.what());
    }
    if (found->IsList())
        throw Error(from.Target() + ": the value refers to " + found->Target() +
                    ", which holds a text from a list, not a number.");
    return *found;
}

double ParameterEvaluator::Evaluate(DataProperty& property)
{
    if (property.IsList())
        throw Error(property.Target() + " holds a text from a list, not a number.");
    if (const auto known = values.find(&property); known != values.end())
        return known->second;
    // A plain number was read and checked when it was assigned: a calculation's snapshot of a
    // large circuit reads thousands of them under the library lock.
    if (!property.HasReferences() && overrides.count(&property) == 0)
        return property.GetValue().number;
    if (const auto inPath = std::find(path.begin(), path.end(), &property); inPath != path.end()) {
        std::string chain;
        for (auto step = inPath; step != path.end(); ++step)
            chain += (*step)->Target() + " -> ";
        throw Error(path.front()->Target() + ": circular reference: " + chain + property.Target() +
                    ".");
    }
    // Both the chain being followed and the longest one already evaluated below a value count,
    // so that the order of evaluation does not decide whether a chain is refused.
    const auto tooDeep = [&] {
        return Error(path.front()->Target() + ": the value leads through more than " +
                     std::to_string(MaxReferenceDepth) + " references, which is too deep.");
    };
    if (path.size() > MaxReferenceDepth)
        throw tooDeep();
    const auto pending = overrides.find(&property);
    const std::string& expression =
        pending != overrides.end() ? pending->second : property.Expression();
    path.push_back(&property);
    try {
        bool usesNames = false;
        std::vector<const Element*> elements;
        std::size_t depth = 0;
        const double number = EvaluateExpression(
            property.Target(), expression,
            [&](const std::string& name) {
                DataProperty& referred = ResolveReference(property, name);
                if (const Element* element = simulator.ElementOfTarget(name))
                    elements.push_back(element);
                const double value = Evaluate(referred);
                depth = std::max(depth, depths[&referred] + 1);
                return value;
            },
            usesNames);
        if (depth > MaxReferenceDepth)
            throw tooDeep();
        property.CheckNumber(number);
        path.pop_back();
        values[&property] = number;
        depths[&property] = depth;
        usesReferences[&property] = usesNames;
        namedElements[&property] = std::move(elements);
        return number;
    } catch (...) {
        path.pop_back();
        throw;
    }
}

} // namespace vum::params
