// The networks and frequencies of the stored plane-wave reference (plane_wave_reference.txt):
// the benchmark bores lossy and lossless, every termination, and a small network of the other
// element kinds (graded and analytic horn, bent cone, side branch).
#pragma once

#include "support/engine_bores.h"
#include "support/network_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vum::test {

struct ReferenceCase
{
    std::string name;
    std::function<engine::Network()> network;
};

inline engine::Network WithEnd(engine::Network network, TerminationKind kind)
{
    engine::Item end;
    end.element = End(kind);
    network.chains[0].items.push_back(end);
    return network;
}

inline engine::Network LossesOff(engine::Network network)
{
    network.settings.losses = false;
    return network;
}

// A horn, a bent cone and a side branch carrying a cone, ahead of an unflanged end.
inline engine::Network OtherKinds(bool losses)
{
    engine::Network n = MakeNetwork({Cylinder(0.1, 0.006), Bent(Cone(0.2, 0.006, 0.007), 0.05),
                                     Horn(0.4, 0.007, 0.05, 0.7), End(TerminationKind::Unflanged)},
                                    losses);
    n.chains.push_back(MakeChain("Hole", {Cone(0.01, 0.004, 0.0035)}));
    engine::Item hole;
    hole.isBranch = true;
    hole.branch = 1;
    n.chains[0].items.insert(n.chains[0].items.begin() + 1, hole);
    return n;
}

inline std::vector<ReferenceCase> ReferenceCases()
{
    using bench::ManyCones;
    using bench::Trumpet;
    return {
        {"trumpet lossy zorumski", [] { return Trumpet(1); }},
        {"trumpet lossless zorumski", [] { return Trumpet(1, false); }},
        {"trumpet lossy unflanged",
         [] { return WithEnd(Trumpet(1), TerminationKind::Unflanged); }},
        {"trumpet lossy reflecting",
         [] { return WithEnd(Trumpet(1), TerminationKind::Reflecting); }},
        {"trumpet lossy closed", [] { return WithEnd(Trumpet(1), TerminationKind::Closed); }},
        {"cones lossy zorumski", [] { return ManyCones(); }},
        {"cones lossless zorumski", [] { return LossesOff(ManyCones()); }},
        {"other kinds lossy", [] { return OtherKinds(true); }},
        {"other kinds lossless", [] { return OtherKinds(false); }},
    };
}

// DC and the lowest frequencies, where the loss functions take their small-argument forms,
// then the benchmark range 20–4000 Hz every 13 Hz.
inline std::vector<double> ReferenceFrequencies()
{
    std::vector<double> f = {0, 0.5, 1, 2, 3, 5, 8, 12, 16};
    for (double x = 20; x <= 4000; x += 13)
        f.push_back(x);
    return f;
}

} // namespace vum::test
