// Entry points for the library as a whole: root object, progress function, last error, version.
#include "api/boundary.h"

namespace {

thread_local std::string lastErrorCopy; // valid until the next read on the same thread

} // namespace

using namespace vum;
using namespace vum::api;

extern "C" VUMHandle VUMRootObject(void)
{
    return Call("VUMRootObject", VUMHandle{}, [] {
        Library& library = TheLibrary();
        if (!library.root)
            library.root = std::make_unique<Root>();
        return ToHandle(*library.root);
    });
}

extern "C" bool VUMRootDestroy(void)
{
    return Call("VUMRootDestroy", false, [] {
        Library& library = TheLibrary();
        library.simulators.clear();
        library.root.reset();
        library.progress = nullptr;
        return true;
    });
}

extern "C" bool VUMSetProgressFunction(VUMProgressFunction function)
{
    return Call("VUMSetProgressFunction", false, [&] {
        TheLibrary().progress = function;
        return true;
    });
}

extern "C" const char* VUMGetLastErrorMessage(void)
{
    try {
        lastErrorCopy = LastError();
    } catch (...) {
        lastErrorCopy.clear();
    }
    return lastErrorCopy.c_str();
}

extern "C" const char* VUMGetVersion(void)
{
    return "VUM " VUM_VERSION_STRING;
}

extern "C" void VUMClearLastError(void)
{
    try {
        SetLastError({});
    } catch (...) {
        // Nothing to report the failure through; the old message stays.
    }
}
