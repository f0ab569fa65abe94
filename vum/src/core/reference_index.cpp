// The index of references between parameters and elements.
#include "core/reference_index.h"

namespace vum {

void ReferenceIndex::Record(DataProperty& property, const std::vector<const Element*>& elements)
{
    // The old record goes first, so an expression that now names no element leaves nothing behind
    // in either map.
    Forget(property);
    if (elements.empty())
        return;
    std::vector<const Element*>& list = named[&property];
    // For elements {A, A} the second insert fails, so the list holds A once; Forget relies on
    // this, since a repeated A could find its entry already erased.
    for (const Element* element : elements)
        if (referrers[element].insert(&property).second)
            list.push_back(element);
}

void ReferenceIndex::Forget(DataProperty& property)
{
    const auto found = named.find(&property);
    if (found == named.end())
        return;
    for (const Element* element : found->second) {
        // Found without a check: Record lists an element only after adding the property to that
        // element's set.
        const auto set = referrers.find(element);
        set->second.erase(&property);
        if (set->second.empty())
            referrers.erase(set);
    }
    named.erase(found);
}

// Returns a copy, so a caller can call Forget while it loops over the result.
std::vector<DataProperty*> ReferenceIndex::ReferrersOf(const Element& element) const
{
    const auto found = referrers.find(&element);
    return found == referrers.end()
               ? std::vector<DataProperty*>()
               : std::vector<DataProperty*>(found->second.begin(), found->second.end());
}

} // namespace vum
