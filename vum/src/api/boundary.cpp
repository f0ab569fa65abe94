// Handle checks and the last error of the C boundary, one per thread.
#include "api/boundary.h"

#include "base/error.h"
#include "base/text.h"
#include "core/registry.h"

namespace vum::api {
namespace {

// Each thread's own, as errno is: a failure on one thread never replaces another's reason.
thread_local std::string lastError;

std::string InvalidHandle(const char* operation, const char* role, const std::string& reason)
{
    return std::string(operation) + ": invalid handle: the " + role + " " + reason;
}

} // namespace

void SetLastError(const std::string& message)
{
    // A message quoting a caller's megabyte text whole helps nobody and stalls a message box.
    lastError = text::Shortened(message, 1000);
}

const std::string& LastError()
{
    return lastError;
}

// The handle is not dereferenced here; its bits are only a key for the registry, and a key that
// finds no object ends in Error.
Object& Resolve(VUMHandle handle, const char* operation, const char* role)
{
    if (!handle)
        throw Error(InvalidHandle(operation, role, "is nil."));
    Object* object = registry::Find(reinterpret_cast<std::uintptr_t>(handle));
    if (!object)
        throw Error(InvalidHandle(operation, role,
                                  "handle names no live object (it was destroyed, or was never "
                                  "made by this library)."));
    return *object;
}

// Kinds are alternatives, and the first match returns; an empty list matches nothing and ends in
// the throw.
Object& ResolveAny(VUMHandle handle, const char* operation, const char* role,
                   std::initializer_list<Kind> kinds)
{
    Object& object = Resolve(handle, operation, role);
    for (Kind kind : kinds)
        if (object.GetKind() == kind)
            return object;
    // The accepted kinds are joined only on failure; the empty check keeps " or " from preceding
    // the first name.
    std::string wanted;
    for (Kind kind : kinds)
        wanted += (wanted.empty() ? "" : " or ") + std::string(KindName(kind));
    throw Error(InvalidHandle(operation, role,
                              "handle names " + std::string(KindName(object.GetKind())) + " (\"" +
                                  object.Name() + "\"), not " + wanted + "."));
}

std::string RequireText(const char* text, const char* operation, const char* role)
{
    // Tested first because constructing a std::string from a null pointer is undefined; an empty
    // string passes.
    if (!text)
        throw Error(std::string(operation) + ": the " + role + " is nil.");
    return text;
}

} // namespace vum::api
