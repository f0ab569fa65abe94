// The base of every library object a handle can name. Each object receives an identifier that
// is never given out again; the registry maps identifiers back to live objects.
#pragma once

#include <cstdint>
#include <string>

namespace vum {

enum class Kind {
    Root,
    ListProperty,
    Model,
    DataProperty,
    Value,
    Range,
    Simulator,
    Element,
    Circuit,
    CurveProperty
};

// "a simulator", "a data property", ... for messages about wrong handles.
const char* KindName(Kind kind);

class Object
{
public:
    explicit Object(Kind kind);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Kind GetKind() const { return kind; }
    std::uintptr_t Id() const { return id; }

    virtual const std::string& Name() const = 0;
    virtual const std::string& Description() const;

private:
    Kind kind;
    std::uintptr_t id;
};

} // namespace vum
