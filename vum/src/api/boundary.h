// The C boundary: every entry point runs its body under the library lock, turns every C++
// exception into the last error and returns its failure value; handles are checked here.
#pragma once

#include "core/library.h"
#include "core/object.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vum/vum.h>

namespace vum::api {

// The calling thread's last error.
void SetLastError(const std::string& message);
const std::string& LastError();

template <class Result, class Body> Result Call(const char* operation, Result failure, Body&& body)
{
    try {
        std::lock_guard<std::mutex> lock(LibraryMutex());
        return body();
    } catch (const std::bad_alloc&) {
        SetLastError(std::string(operation) + ": out of memory.");
    } catch (const std::exception& error) {
        SetLastError(error.what());
    } catch (...) {
        SetLastError(std::string(operation) + ": an unknown failure occurred.");
    }
    return failure;
}

inline VUMHandle ToHandle(const Object& object)
{
    return reinterpret_cast<VUMHandle>(object.Id());
}

// The live object a handle names; throws "invalid handle ..." naming the operation and the
// argument's role ("simulator") for nil, destroyed and foreign handles.
Object& Resolve(VUMHandle handle, const char* operation, const char* role);

// Resolve, then require one of the kinds; throws naming the kind found.
Object& ResolveAny(VUMHandle handle, const char* operation, const char* role,
                   std::initializer_list<Kind> kinds);

template <class T>
T& ResolveAs(VUMHandle handle, Kind kind, const char* operation, const char* role)
{
    return static_cast<T&>(ResolveAny(handle, operation, role, {kind}));
}

// Throws when a text argument is nil.
std::string RequireText(const char* text, const char* operation, const char* role);

} // namespace vum::api
