// Which parameters' expressions name which elements, so that destroying an element or changing
// its model finds the parameters that refer to it without reading every expression.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vum {

class DataProperty;
class Element;

class ReferenceIndex
{
public:
    // The property's expression now names exactly these elements (none: it refers to no
    // element); what it named before is forgotten.
    void Record(DataProperty& property, const std::vector<const Element*>& elements);
    void Forget(DataProperty& property);
    // The parameters whose expressions name the element, in no particular order.
    std::vector<DataProperty*> ReferrersOf(const Element& element) const;

private:
    std::unordered_map<const Element*, std::unordered_set<DataProperty*>> referrers;
    std::unordered_map<const DataProperty*, std::vector<const Element*>> named;
};

} // namespace vum
