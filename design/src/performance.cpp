// The envelope of the blowing pressure.
#include <cmath>
#include <design/performance.h>

namespace design {

// Scales the blowing pressure with raised-cosine ramps that are 0 at the first and last samples,
// unless a positive kick keeps it constant.
double BlowingPressure(const Performance& performance, long n, long count, double sampleRate)
{
    constexpr double pi = 3.14159265358979323846;
    if (performance.Kick > 0)
        return performance.Pressure;
    const double rise = performance.Attack * sampleRate;
    const double fall = performance.Release * sampleRate;
    double scale = 1;
    // Skipped when the attack is 0, so nothing divides by zero.
    if (n < rise)
        scale *= 0.5 * (1 - std::cos(pi * n / rise));
    if (count - 1 - n < fall)
        scale *= 0.5 * (1 - std::cos(pi * (count - 1 - n) / fall));
    return performance.Pressure * scale;
}

} // namespace design
