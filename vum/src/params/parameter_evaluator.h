// Evaluates parameters of one simulator, following references between them, with optional
// pending expressions that are checked before anything is changed.
#pragma once

#include "core/data_property.h"
#include "core/simulator.h"

#include <map>
#include <string>
#include <vector>

namespace vum::params {

class ParameterEvaluator
{
public:
    // How many references deep a value may lead: the evaluation recurses once per reference,
    // and a longer chain could overflow the stack.
    static constexpr std::size_t MaxReferenceDepth = 1000;

    explicit ParameterEvaluator(const Simulator& simulator) : simulator(simulator) {}

    // Evaluates property with this expression instead of its own.
    void Override(DataProperty& property, const std::string& expression);
    const std::map<DataProperty*, std::string>& Overrides() const { return overrides; }

    // The property's number, checked against its limits. Throws vum::Error naming the target
    // for an unreadable expression, a reference to a missing or list-valued parameter, a
    // circular reference, references deeper than MaxReferenceDepth or a value out of range.
    double Evaluate(DataProperty& property);
    // Whether the expression last evaluated for property names other parameters.
    bool UsesReferences(DataProperty& property) const { return usesReferences.at(&property); }
    // The elements whose parameters that expression names.
    const std::vector<const Element*>& NamedElements(DataProperty& property) const
    {
        return namedElements.at(&property);
    }

private:
    DataProperty& ResolveReference(DataProperty& from, const std::string& name) const;

    const Simulator& simulator;
    std::map<DataProperty*, std::string> overrides;
    std::map<DataProperty*, double> values;
    std::map<DataProperty*, std::size_t> depths; // the longest chain of references below each
    std::map<DataProperty*, bool> usesReferences;
    std::map<DataProperty*, std::vector<const Element*>> namedElements;
    std::vector<DataProperty*> path; // properties being evaluated, outermost first
};

} // namespace vum::params
