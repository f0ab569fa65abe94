// The frequency loop of a calculation: independent frequencies spread over all cores, with
// progress reported and cancellation taken from the calling thread only.
#pragma once

#include "calculation/frequency_range.h"
#include "engine/network.h"

#include <string>
#include <vector>
#include <vum/vum.h>

namespace vum {

// Runs without the library lock. progress (may be nil) is called on the calling thread at
// least at every further 1 % of the frequencies, and a few times a second while a slow
// frequency runs; a false answer stops the workers and throws vum::Error("The calculation was
// cancelled."). A failure of the engine on any thread stops the run and is rethrown.
std::vector<VUMTriple> SweepFrequencies(const engine::Network& network, const FrequencyRange& range,
                                        VUMProgressFunction progress, const std::string& subject);

} // namespace vum
