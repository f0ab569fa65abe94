// The library's global state: the root object, the simulators and the progress function,
// all guarded by the one library-wide mutex.
#pragma once

#include "core/root.h"
#include "core/simulator.h"

#include <memory>
#include <mutex>
#include <vector>
#include <vum/vum.h>

namespace vum {

struct Library
{
    std::unique_ptr<Root> root;
    std::vector<std::unique_ptr<Simulator>> simulators;
    VUMProgressFunction progress = nullptr;
};

// Every entry point holds this while it reads or changes library objects.
std::mutex& LibraryMutex();
// The state; only with LibraryMutex held.
Library& TheLibrary();

} // namespace vum
