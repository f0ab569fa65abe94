// The library's global state.
#include "core/library.h"

namespace vum {

std::mutex& LibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

Library& TheLibrary()
{
    static Library library;
    return library;
}

} // namespace vum
