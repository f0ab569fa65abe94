// Registry of live library objects: handles are identifiers, looked up here, so that a nil,
// destroyed or foreign handle is recognised instead of being dereferenced.
#pragma once

#include "core/object.h"

#include <cstdint>

namespace vum::registry {

// A fresh identifier, never returned before in this process.
std::uintptr_t Add(Object* object);
void Remove(std::uintptr_t id);
// The live object with this identifier, or nullptr.
Object* Find(std::uintptr_t id);

} // namespace vum::registry
