// The frequencies of a calculation: lower + k·step for k = 0, 1, ... up to the higher limit.
#pragma once

#include <cstddef>

namespace vum {

class Simulator;

namespace params {
class ParameterEvaluator;
}

struct FrequencyRange
{
    static constexpr std::size_t MaxPoints = 1000000;
    // Far above what the models are made for; beyond it the radiation integrals of a wide end
    // take unbounded time.
    static constexpr double HighestFrequency = 100000;

    double lower = 0;
    double step = 0;
    std::size_t count = 0;

    double At(std::size_t k) const { return lower + static_cast<double>(k) * step; }
};

// Reads and checks the simulator's range; throws vum::Error for a range the calculation
// cannot compute (negative or non-finite frequency, upper not above lower or above
// HighestFrequency, step not above 0, more than MaxPoints points).
FrequencyRange ReadFrequencyRange(const Simulator& simulator, params::ParameterEvaluator& values);

} // namespace vum
