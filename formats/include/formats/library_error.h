// The simulation library's reason for its last refusal on this thread, as a text for messages.
#pragma once

#include <string>

namespace format {

// VUMGetLastErrorMessage's text, or "no reason given" when the library gives none.
std::string LibraryError();

} // namespace format
