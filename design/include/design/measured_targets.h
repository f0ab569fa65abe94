// A measured input impedance as the targets of an optimisation: the design is to resonate where
// the measured curve does.
#pragma once

#include <formats/circuit_file.h>
#include <formats/measured_impedance.h>

namespace design {

// A fingering table of one row per resonance of the measured curve ("peak 1", "peak 2", ...):
// its target the resonance's frequency, its register the resonance's rank, no holes (the
// design's holes stay as its blocks set them). Only resonances that rise twice above the curve
// on both sides count, so that the wiggles of a measurement's noise are not taken for them.
format::FingeringTable MeasuredTargets(const format::MeasuredCurve& curve,
                                       format::SoundingExtremum extremum);

} // namespace design
