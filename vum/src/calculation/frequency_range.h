// The frequencies of a calculation: lower + k·step for k = 0, 1, ... up to the higher limit.
#pragma once

#include <cstddef>
#include <vector>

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
    std::vector<double> Frequencies() const;
};

// Reads and checks the simulator's range; throws vum::Error for a range the calculation
// cannot compute (negative or non-finite frequency, upper not above lower or above
// HighestFrequency, step not above 0, more than MaxPoints points).
FrequencyRange ReadFrequencyRange(const Simulator& simulator, params::ParameterEvaluator& values);

// The count frequencies as a list a calculation takes; throws vum::Error naming the first one
// the calculation cannot compute (negative, not finite, above HighestFrequency, not above the
// one before it), or the count when it is below 1 or above MaxPoints. Each step of a sweep
// follows from the one before, so the list must increase.
std::vector<double> ReadFrequencyList(const double* frequencies, int count);

} // namespace vum
