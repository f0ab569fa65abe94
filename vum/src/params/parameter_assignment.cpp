// The assignment language: resolve, evaluate everything against the pending state, then commit.
#include "params/parameter_assignment.h"

#include "base/error.h"
#include "params/parameter_evaluator.h"

#include <utility>
#include <vector>

namespace vum::params {
namespace {

// Gathers the non-list properties with references from the simulator and from each element's
// model, or returns an empty vector without scanning when MayHaveReferences is false.
std::vector<DataProperty*> NumberPropertiesWithReferences(Simulator& simulator)
{
    std::vector<DataProperty*> found;
    if (!simulator.MayHaveReferences())
        return found;
    auto collect = [&](const std::vector<std::unique_ptr<DataProperty>>& properties) {
        for (const auto& property : properties)
            if (!property->IsList() && property->HasReferences())
                found.push_back(property.get());
    };
    collect(simulator.DataProperties());
    for (const auto& element : simulator.Elements())
        collect(element->GetModel().DataProperties());
    // The scan sees the state before the commit, so ApplyAssignments has to note references again
    // for the expressions it brings in.
    simulator.NoteReferences(!found.empty());
    return found;
}

} // namespace

// Works in two phases: everything that is expected to fail runs against the pending evaluator
// first, and properties are written only afterwards. The list must not be empty, because the
// return dereferences last.
DataProperty& ApplyAssignments(Simulator& simulator, const std::vector<Assignment>& assignments)
{
    ParameterEvaluator pending(simulator);
    std::vector<std::pair<DataProperty*, const std::string*>> choices;
    std::vector<DataProperty*> numbers; // in the text's order, so that its first fault is named
    DataProperty* last = nullptr;
    for (const Assignment& assignment : assignments) {
        DataProperty& property = simulator.ResolveTarget(assignment.target);
        if (property.IsList()) {
            choices.emplace_back(&property, &property.MatchChoice(assignment.value));
        } else {
            // A target given twice keeps its last text: "a = 1; a = 2" evaluates only 2.
            pending.Override(property, assignment.value);
            numbers.push_back(&property);
        }
        last = &property;
    }
    // Evaluation waits until each override is in place, so "a = b; b = 2" gives a the new 2, not
    // b's old number.
    for (DataProperty* property : numbers)
        pending.Evaluate(*property);

    // Parameters that refer to changed ones must stay valid; one already broken before does not
    // block the assignment.
    std::vector<std::pair<DataProperty*, double>> dependents;
    for (DataProperty* dependent : NumberPropertiesWithReferences(simulator)) {
        if (pending.Overrides().count(dependent))
            continue;
        try {
            dependents.emplace_back(dependent, pending.Evaluate(*dependent));
        } catch (const Error& error) {
            try {
                // A fresh evaluator has no overrides and so tests the current state. If that fails
                // too, the dependent is skipped and keeps its number.
                ParameterEvaluator(simulator).Evaluate(*dependent);
            } catch (const Error&) {
                continue;
            }
            throw Error(std::string(error.what()) + " (" + dependent->Target() +
                        " refers to a parameter this text changes)");
        }
    }

    // Evaluate returns numbers cached by the checks above, so the map's pointer order does not
    // affect results.
    for (const auto& [property, expression] : pending.Overrides()) {
        const bool references = pending.UsesReferences(*property);
        property->AssignNumber(expression, pending.Evaluate(*property), references);
        simulator.References().Record(*property, pending.NamedElements(*property));
        if (references)
            simulator.NoteReferences(true);
    }
    for (const auto& [property, choice] : choices)
        property->AssignChoice(*choice);
    for (const auto& [dependent, number] : dependents)
        dependent->UpdateNumber(number);
    return *last;
}

} // namespace vum::params
