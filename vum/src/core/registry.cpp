// Registry of live library objects. Callers hold the library lock.
#include "core/registry.h"

#include <unordered_map>

namespace vum::registry {
namespace {

// Never destroyed: objects still alive at exit unregister themselves while static objects
// are being torn down.
std::unordered_map<std::uintptr_t, Object*>& Objects()
{
    static auto* objects = new std::unordered_map<std::uintptr_t, Object*>;
    return *objects;
}

// Identifiers start well above small integers and step by 16, so they look like aligned
// pointers but are never reused.
std::uintptr_t nextId = 0x100000;

} // namespace

std::uintptr_t Add(Object* object)
{
    const std::uintptr_t id = nextId;
    nextId += 16;
    Objects().emplace(id, object);
    return id;
}

void Remove(std::uintptr_t id)
{
    Objects().erase(id);
}

Object* Find(std::uintptr_t id)
{
    const auto found = Objects().find(id);
    return found == Objects().end() ? nullptr : found->second;
}

} // namespace vum::registry
