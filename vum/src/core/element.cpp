// Elements: a named model within a simulator.
#include "core/element.h"

namespace vum {

Element::Element(Simulator& simulator, std::string name, std::unique_ptr<Model> model)
    : Object(Kind::Element), simulator(simulator), name(std::move(name))
{
    SetModel(std::move(model));
}

void Element::SetModel(std::unique_ptr<Model> model)
{
    // The name member outlives every model, so its address may be shared with the parameters.
    model->SetElementName(&name);
    this->model = std::move(model);
}

} // namespace vum
