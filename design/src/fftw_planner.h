// FFTW's planner is not thread-safe: every plan of this library is made and destroyed under one
// lock, so that its functions stay callable from any thread.
#pragma once

#include <mutex>

namespace design {

std::mutex& FftwPlannerLock();

} // namespace design
