// An element of a simulator: a name unique within its simulator and a model holding its
// parameters. Changing the model keeps the element's identity.
#pragma once

#include "core/model.h"
#include "core/object.h"

#include <memory>
#include <string>

namespace vum {

class Simulator;

class Element : public Object
{
public:
    Element(Simulator& simulator, std::string name, std::unique_ptr<Model> model);
    const std::string& Name() const override { return name; }
    Simulator& Owner() const { return simulator; }

    Model& GetModel() const { return *model; }
    void SetModel(std::unique_ptr<Model> model);
    void Rename(const std::string& name) { this->name = name; }

private:
    Simulator& simulator;
    std::string name;
    std::unique_ptr<Model> model;
};

} // namespace vum
