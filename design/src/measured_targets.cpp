// The resonances of a measured curve as targets.
#include <algorithm>
#include <cmath>
#include <design/measured_targets.h>
#include <formats/resonances.h>

namespace design {
namespace {

// How far a resonance must rise above the curve between it and any higher one on each side:
// a measurement's noise makes wiggles of a few per cent, a resonance rises many times.
constexpr double Prominence = 2;

// Whether the resonance near sample k of heights (|Z| for peaks, 1/|Z| for minima) stands out:
// on each side, the lowest height before the curve climbs above it is below it by Prominence.
bool StandsOut(const std::vector<double>& heights, std::size_t k)
{
    const double top = heights[k];
    const auto lowest = [&](int direction) {
        double low = top;
        for (long i = static_cast<long>(k) + direction;
             i >= 0 && i < static_cast<long>(heights.size()) && heights[i] <= top; i += direction)
            low = std::min(low, heights[i]);
        return low;
    };
    return top >= Prominence * lowest(-1) && top >= Prominence * lowest(+1);
}

} // namespace

format::FingeringTable MeasuredTargets(const format::MeasuredCurve& curve,
                                       format::SoundingExtremum extremum)
{
    format::FingeringTable table;
    table.Resonance = extremum;
    const bool minima = extremum == format::SoundingExtremum::Minimum;
    const format::ResonanceKind kind =
        minima ? format::ResonanceKind::Minimum : format::ResonanceKind::Peak;
    std::vector<double> heights;
    for (const std::complex<double>& z : curve.Impedances)
        heights.push_back(minima ? 1 / std::abs(z) : std::abs(z));
    int rank = 0;
    for (const format::Resonance& resonance :
         format::FindResonances(curve.Frequencies, curve.Impedances, {minima})) {
        const std::size_t nearest = static_cast<std::size_t>(
            std::lower_bound(curve.Frequencies.begin(), curve.Frequencies.end(),
                             resonance.Frequency) -
            curve.Frequencies.begin());
        // The sampled top is the nearer sample of the two around the interpolated one.
        std::size_t top = std::min(nearest, curve.Frequencies.size() - 1);
        if (top > 0 && heights[top - 1] > heights[top])
            --top;
        if (resonance.Kind != kind || !StandsOut(heights, top))
            continue;
        ++rank;
        format::Fingering row;
        row.Name = (minima ? "minimum " : "peak ") + std::to_string(rank);
        row.Note.Frequency = resonance.Frequency;
        row.Register = rank;
        table.Rows.push_back(row);
    }
    return table;
}

} // namespace design
