// The networks and frequencies of the stored multimodal reference (multimodal_reference.txt):
// the benchmark trumpet at N = 2 to 32 (fewer frequencies as N grows, to keep the test short),
// a network of the other element kinds at N = 4, and a horn at N = 8.
#pragma once

#include "support/engine_bores.h"
#include "support/network_fixture.h"
#include "plane_wave_reference_cases.h"

#include <string>
#include <vector>

namespace vum::test {

struct MultimodalReferenceCase
{
    std::string name;
    engine::Network network;
    std::vector<double> frequencies;
};

// low, low + step, ... up to high: the benchmark's range on a coarser grid.
inline std::vector<double> FrequencyGrid(double low, double high, double step)
{
    std::vector<double> f;
    for (double x = low; x <= high + 1e-9; x += step)
        f.push_back(x);
    return f;
}

inline engine::Network WithModes(engine::Network network, int modes)
{
    network.settings.modes = modes;
    return network;
}

inline std::vector<MultimodalReferenceCase> MultimodalReferenceCases()
{
    using bench::Trumpet;
    const engine::Network horn = MakeNetwork({Cylinder(0.05, 0.008), Horn(0.3, 0.008, 0.06, 0.8)});
    return {
        {"trumpet lossy N=2", Trumpet(2), FrequencyGrid(20, 2000, 45)},
        {"trumpet lossy N=4", Trumpet(4), FrequencyGrid(20, 2000, 90)},
        {"trumpet lossless N=4", Trumpet(4, false), FrequencyGrid(65, 2000, 180)},
        {"trumpet lossy N=8", Trumpet(8), FrequencyGrid(35, 2000, 55)},
        {"trumpet lossy N=16", Trumpet(16), FrequencyGrid(110, 2000, 210)},
        {"trumpet lossy N=32", Trumpet(32), {440, 1985}},
        {"other kinds lossy N=4", WithModes(OtherKinds(true), 4), FrequencyGrid(50, 2000, 130)},
        {"other kinds lossless N=4", WithModes(OtherKinds(false), 4), FrequencyGrid(50, 2000, 260)},
        {"horn lossy N=8", WithModes(horn, 8), FrequencyGrid(100, 4000, 300)},
    };
}

} // namespace vum::test
