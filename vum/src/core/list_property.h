// A list property: a named, ordered list of objects (the root's "prototypeModels").
#pragma once

#include "core/model.h"
#include "core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace vum {

// Keeps models in the order they were added and owns them, so they are destroyed with the list.
// Callers get read access to the whole vector.
class ListProperty : public Object
{
public:
    ListProperty(std::string name, std::string description)
        : Object(Kind::ListProperty), name(std::move(name)), description(std::move(description))
    {
    }
    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }

    // A Model pointer obtained earlier stays valid when the vector grows, since only the owning
    // pointers move.
    void Add(std::unique_ptr<Model> object) { objects.push_back(std::move(object)); }
    const std::vector<std::unique_ptr<Model>>& Objects() const { return objects; }

private:
    std::string name;
    std::string description;
    std::vector<std::unique_ptr<Model>> objects;
};

} // namespace vum
