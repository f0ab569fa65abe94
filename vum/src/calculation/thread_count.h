// How many threads a calculation runs on: what the caller asked for, or as many as the process
// may run on, and never more than its work is worth.
#pragma once

#include <cstddef>

namespace vum {

// The processors this process may run on (its CPU affinity, as taskset and containers set it),
// at least 1.
unsigned UsableProcessors();

// The threads, the calling thread among them, for `work` element-frequencies in `batches`
// batches, when the caller asked for `requested` (0: UsableProcessors()). Each thread gets at
// least MinimumShare of the work, so a short calculation runs on the calling thread alone.
std::size_t CalculationThreads(unsigned requested, double work, std::size_t batches);

// Element-frequencies worth a thread of their own: a few hundred microseconds of plane waves,
// well above the cost of starting one.
constexpr double MinimumShare = 4096;

} // namespace vum
