// Checking the simulator's frequency range before a calculation.
#include "calculation/frequency_range.h"

#include "base/error.h"
#include "base/text.h"
#include "core/simulator.h"
#include "params/parameter_evaluator.h"

#include <cmath>

namespace vum {
namespace {

// Turns a frequency request into values checked for a calculation, from one of two sources.
// ReadFrequencyRange evaluates three simulator parameters and reduces them to a start, a step and
// a count, which Frequencies later expands into a list; ReadFrequencyList copies a caller's array
// and checks it entry by entry. Both stop at the first broken rule and throw an Error quoting the
// value, so a result is returned only when every check has passed.
std::string Hz(double value)
{
    return text::FormatNumber(value) + " Hz";
}

// The name must be one the simulator has, because the property found is dereferenced at once.
double Read(const Simulator& simulator, params::ParameterEvaluator& values, const char* name)
{
    const double value = values.Evaluate(*simulator.FindDataProperty(name));
    if (!std::isfinite(value))
        throw Error(std::string(name) + " is not a finite number.");
    return value;
}

} // namespace

FrequencyRange ReadFrequencyRange(const Simulator& simulator, params::ParameterEvaluator& values)
{
    const double lower = Read(simulator, values, "LowerFrequencyLimit");
    const double upper = Read(simulator, values, "HigherFrequencyLimit");
    const double step = Read(simulator, values, "FrequencyStep");
    if (lower < 0)
        throw Error("The lower frequency limit " + Hz(lower) +
                    " is negative: frequencies start at 0 Hz.");
    // Equal limits are refused too; a single frequency results only from a step wider than the
    // range, as 100 to 200 Hz in steps of 500.
    if (!(upper > lower))
        throw Error("The higher frequency limit " + Hz(upper) +
                    " must be above the lower frequency limit " + Hz(lower) + ".");
    if (upper > FrequencyRange::HighestFrequency)
        throw Error("The higher frequency limit " + Hz(upper) + " is above " +
                    std::to_string(static_cast<long>(FrequencyRange::HighestFrequency)) +
                    " Hz, the highest frequency the library calculates.");
    if (!(step > 0))
        throw Error("The frequency step " + Hz(step) + " must be greater than 0.");
    // A tiny tolerance keeps the upper limit when rounding leaves it a hair beyond the last step.
    const double intervals = std::floor((upper - lower) / step * (1 + 1e-12) + 1e-9);
    // Compared as a double, before the conversion below: a tiny step can give a quotient too large
    // for an integer. 0 to 100000 Hz in steps of 0.1 makes 1000000 intervals, hence 1000001
    // points, and is refused.
    if (!(intervals + 1 <= static_cast<double>(FrequencyRange::MaxPoints)))
        throw Error("The frequency range from " + Hz(lower) + " to " + Hz(upper) + " in steps of " +
                    Hz(step) + " holds more than " + std::to_string(FrequencyRange::MaxPoints) +
                    " frequencies, more than one calculation can hold.");
    // One point more than intervals, as the lower limit counts: 0 to 10 in steps of 3 gives 3
    // intervals and the points 0, 3, 6 and 9.
    return FrequencyRange{lower, step, static_cast<std::size_t>(intervals) + 1};
}

std::vector<double> FrequencyRange::Frequencies() const
{
    std::vector<double> frequencies(count);
    // Each value is computed from its index, so rounding errors do not add up along the list.
    for (std::size_t k = 0; k < count; ++k)
        frequencies[k] = At(k);
    return frequencies;
}

std::vector<double> ReadFrequencyList(const double* frequencies, int count)
{
    // The test for less than 1 comes first, so a negative count is never judged by its huge
    // unsigned value.
    if (count < 1 || static_cast<std::size_t>(count) > FrequencyRange::MaxPoints)
        throw Error("The count of frequencies " + std::to_string(count) +
                    " is out of range: it must be 1 to " +
                    std::to_string(FrequencyRange::MaxPoints) + ".");
    if (frequencies == nullptr)
        throw Error("The list of frequencies is nil.");
    std::vector<double> list(frequencies, frequencies + count);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string which =
            "The frequency " + Hz(list[i]) + " at index " + std::to_string(i);
        if (!std::isfinite(list[i]))
            throw Error(which + " is not a finite number.");
        if (list[i] < 0)
            throw Error(which + " is negative: frequencies start at 0 Hz.");
        if (list[i] > FrequencyRange::HighestFrequency)
            throw Error(which + " is above " +
                        std::to_string(static_cast<long>(FrequencyRange::HighestFrequency)) +
                        " Hz, the highest frequency the library calculates.");
        // Equal neighbours fail as well: 100, 200, 200 is refused at index 2.
        if (i > 0 && !(list[i] > list[i - 1]))
            throw Error(which + " is not above the one before it, " + Hz(list[i - 1]) +
                        ": the frequencies must increase.");
    }
    return list;
}

} // namespace vum
