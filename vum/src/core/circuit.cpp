// Circuits: keeping references consistent when referenced objects go away.
#include "core/circuit.h"

#include <algorithm>

namespace vum {

void Circuit::RemoveReferencesTo(const Object* object)
{
    references.erase(std::remove(references.begin(), references.end(), object), references.end());
}

} // namespace vum
