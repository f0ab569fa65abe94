// The simulation library's last refusal as a text.
#include <formats/library_error.h>
#include <vum/vum.h>

namespace format {

std::string LibraryError()
{
    const char* message = VUMGetLastErrorMessage();
    return message != nullptr && *message != '\0' ? message : "no reason given";
}

} // namespace format
