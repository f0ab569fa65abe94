// A value object: the number or text of a data property, or the curve of a calculation.
#pragma once

#include "core/object.h"

#include <string>
#include <vector>
#include <vum/vum.h>

namespace vum {

class Value : public Object
{
public:
    explicit Value(const std::string& name) : Object(Kind::Value), name(name) {}
    const std::string& Name() const override { return name; }

    enum class Type { Number, Text, Curve };
    Type type = Type::Number;
    double number = 0;            // Number; for Text the index of the text in its list
    std::string text;             // Text
    std::vector<VUMTriple> curve; // Curve: frequency (Hz), Re Z, Im Z (Pa·s/m³)

private:
    std::string name;
};

} // namespace vum
