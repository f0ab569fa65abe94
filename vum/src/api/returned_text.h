// Texts the C boundary hands out: copies owned by the calling thread, so that another thread's
// rename, redefinition or reading of the same object never frees a text this thread still reads.
#pragma once

#include <cstdint>
#include <string>

namespace vum::api {

// Which text of an object: its name, its description, its definition string, or (from 0 up)
// one of a range's strings.
enum TextSlot : int { NameText = -1, DescriptionText = -2, DefinitionText = -3 };

// The calling thread's copy of text, the text `slot` of the object `id`. It stays valid until
// this thread reads the same text of the same object again after it changed, calls the library
// after the object has been destroyed, or ends. Call with the library lock held.
const char* ReturnText(std::uintptr_t id, int slot, const std::string& text);

} // namespace vum::api
