// The root object and its list of prototype models.
#include "core/root.h"

#include "core/prototypes.h"

namespace vum {

Root::Root()
    : Object(Kind::Root),
      prototypeModels(std::make_unique<ListProperty>(
          "prototypeModels", "The models an element can be made from, with their defaults"))
{
    for (const prototypes::Prototype& prototype : prototypes::Table())
        prototypeModels->Add(prototypes::Make(prototype.name));
}

ListProperty* Root::FindProperty(const std::string& wanted) const
{
    return wanted == prototypeModels->Name() ? prototypeModels.get() : nullptr;
}

} // namespace vum
