// The peaks of an impedance magnitude curve.
#pragma once

#include <vector>

struct ImpedancePeak
{
    double Frequency;
    double Magnitude;
};

// Each interior sample higher than the one before and not lower than the one after is a peak
// (on a flat top the first sample counts); its frequency and magnitude are refined by the
// parabola through it and its two neighbours, so they lie between the neighbours.
std::vector<ImpedancePeak> FindImpedancePeaks(const std::vector<double>& frequencies,
                                              const std::vector<double>& magnitudes);
