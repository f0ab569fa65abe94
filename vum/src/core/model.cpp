// Models: prototypes and the parameter sets of elements.
#include "core/model.h"

namespace vum {

// Groups the data properties of one model and owns them. Clone copies property by property through
// Add, which keeps their order.
Model::Model(std::string name, std::string description)
    : Object(Kind::Model), name(std::move(name)), description(std::move(description))
{
}

std::unique_ptr<Model> Model::Clone() const
{
    auto copy = std::make_unique<Model>(name, description);
    for (const auto& property : properties)
        copy->Add(property->Clone());
    return copy;
}

void Model::Add(std::unique_ptr<DataProperty> property)
{
    properties.push_back(std::move(property));
}

DataProperty* Model::FindDataProperty(const std::string& wanted) const
{
    return FindByName(properties, wanted);
}

void Model::SetElementName(const std::string* elementName)
{
    // Reaches only the properties present now; one added later has no element name until this is
    // called again.
    for (const auto& property : properties)
        property->SetElementName(elementName);
}

} // namespace vum
