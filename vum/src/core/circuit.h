// A circuit: ordered references to elements and circuits of its simulator, from the input
// towards the output. A circuit referenced from another joins it as a side branch.
#pragma once

#include "core/curve_property.h"
#include "core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace vum {

class Simulator;

class Circuit : public Object
{
public:
    Circuit(Simulator& simulator, std::string name)
        : Object(Kind::Circuit), simulator(simulator), name(std::move(name))
    {
    }
    const std::string& Name() const override { return name; }
    Simulator& Owner() const { return simulator; }

    // An element, a circuit, or nullptr for an empty place (a block without a model).
    const std::vector<Object*>& References() const { return references; }
    void Append(Object* reference) { references.push_back(reference); }
    void RemoveAllReferences() { references.clear(); }
    void RemoveReferencesTo(const Object* object);

    CurveProperty* Curve() const { return curve.get(); }
    void SetCurve(std::unique_ptr<CurveProperty> curve) { this->curve = std::move(curve); }

private:
    Simulator& simulator;
    std::string name;
    std::vector<Object*> references;
    std::unique_ptr<CurveProperty> curve;
};

} // namespace vum
