// A model: a prototype offered by the root object, or the copy of one that holds an element's
// parameters. Its data properties are the parameters, in the prototype's order.
#pragma once

#include "core/data_property.h"
#include "core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace vum {

class Model : public Object
{
public:
    Model(std::string name, std::string description);
    // A copy with fresh identities and the prototype's defaults.
    std::unique_ptr<Model> Clone() const;

    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }

    void Add(std::unique_ptr<DataProperty> property);
    const std::vector<std::unique_ptr<DataProperty>>& DataProperties() const { return properties; }
    // Exact name first, then with letter case ignored; nullptr when there is none.
    DataProperty* FindDataProperty(const std::string& name) const;
    void SetElementName(const std::string* elementName);

private:
    std::string name;
    std::string description;
    std::vector<std::unique_ptr<DataProperty>> properties;
};

} // namespace vum
