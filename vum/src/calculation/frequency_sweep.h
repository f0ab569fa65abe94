// The frequency loop of a calculation: independent frequencies spread over the threads it is
// given, with progress reported and cancellation taken from the calling thread only.
#pragma once

#include "calculation/frequency_range.h"
#include "engine/network.h"

#include <string>
#include <vector>
#include <vum/vum.h>

namespace vum {

// Runs without the library lock, on the calling thread and up to threads − 1 more (0: as many
// as the process may run on; a short calculation takes the calling thread alone). progress (may
// be nil) is called on the calling thread, at every further 1 % of the frequencies and a few
// times a second while the others work; a false answer stops the work and throws
// vum::Error("The calculation was cancelled."). A failure of the engine on any thread stops the
// run and is rethrown.
std::vector<VUMTriple> SweepFrequencies(const engine::Network& network, const FrequencyRange& range,
                                        VUMProgressFunction progress, const std::string& subject,
                                        unsigned threads);

// The same at the given frequencies: at least one, increasing, finite and not negative (see
// CheckFrequencyList).
std::vector<VUMTriple> SweepFrequencies(const engine::Network& network,
                                        const std::vector<double>& frequencies,
                                        VUMProgressFunction progress, const std::string& subject,
                                        unsigned threads);

} // namespace vum
