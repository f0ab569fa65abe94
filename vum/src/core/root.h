// The root object: the entry to the library's catalogue of prototype models.
#pragma once

#include "core/list_property.h"
#include "core/object.h"

#include <memory>
#include <string>

namespace vum {

class Root : public Object
{
public:
    Root();
    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }
    // "prototypeModels"; nullptr for any other name.
    ListProperty* FindProperty(const std::string& name) const;

private:
    std::string name = "Root";
    std::string description = "Root object of the VUM acoustic simulation library";
    std::unique_ptr<ListProperty> prototypeModels;
};

} // namespace vum
