// Registration of library objects for the life of each object.
#include "core/object.h"

#include "core/registry.h"

namespace vum {

// Ties each object's identifier to its lifetime: the base constructor registers it and the
// destructor removes it. KindName supplies the wording for messages, with a general phrase for a
// value outside the enumeration.
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Root:
        return "the root object";
    case Kind::ListProperty:
        return "a list property";
    case Kind::Model:
        return "a model";
    case Kind::DataProperty:
        return "a data property";
    case Kind::Value:
        return "a value";
    case Kind::Range:
        return "a range";
    case Kind::Simulator:
        return "a simulator";
    case Kind::Element:
        return "an element";
    case Kind::Circuit:
        return "a circuit";
    case Kind::CurveProperty:
        return "a curve property";
    }
    return "an object";
}

// Registration happens before the derived part is constructed, so virtual calls such as Name
// cannot reach the derived class yet.
Object::Object(Kind kind) : kind(kind), id(registry::Add(this)) {}

Object::~Object()
{
    registry::Remove(id);
}

const std::string& Object::Description() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return none;
}

} // namespace vum
