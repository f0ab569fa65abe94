// A range object: the list of texts a list-valued data property accepts (datatype 9).
#pragma once

#include "core/object.h"

#include <string>
#include <vector>

namespace vum {

class Range : public Object
{
public:
    static constexpr int StringList = 9;

    Range(const std::string& name, std::vector<std::string> strings)
        : Object(Kind::Range), name(name), strings(std::move(strings))
    {
    }
    const std::string& Name() const override { return name; }
    const std::vector<std::string>& Strings() const { return strings; }

private:
    std::string name;
    std::vector<std::string> strings;
};

} // namespace vum
