// The result of a calculation: the input impedance of a circuit against frequency.
#pragma once

#include "core/object.h"
#include "core/value.h"

#include <memory>
#include <string>
#include <vector>

namespace vum {

// Packs a finished frequency sweep into an object that handles can name. The points given to the
// constructor are moved into an owned Value of type Curve, and readers reach them through
// GetValue.
class CurveProperty : public Object
{
public:
    explicit CurveProperty(std::vector<VUMTriple> points)
        : Object(Kind::CurveProperty), value(std::make_unique<Value>(name))
    {
        value->type = Value::Type::Curve;
        value->curve = std::move(points);
    }
    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }
    Value& GetValue() const { return *value; }

private:
    // Must stay declared ahead of value: members are initialised in declaration order, and value
    // is built from this string.
    std::string name = "InputImpedance";
    std::string description =
        "Input impedance Z = p/U in Pa·s/m³ (real and imaginary part) against frequency in Hz";
    std::unique_ptr<Value> value;
};

} // namespace vum
