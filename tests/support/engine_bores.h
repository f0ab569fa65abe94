// Bores shared by the engine benchmarks and the stored outputs: a trumpet-like air column and a
// long chain of cones.
#pragma once

#include "engine/network.h"

#include <cmath>
#include <string>

namespace vum::bench {

inline engine::Item Tube(double length, double r1, double r2)
{
    static int count = 0;
    engine::Item item;
    item.element.kind = r1 == r2 ? engine::ElementKind::Cylinder : engine::ElementKind::Cone;
    item.element.name = "E" + std::to_string(++count);
    item.element.length = length;
    item.element.r1 = r1;
    item.element.r2 = r2;
    return item;
}

// Mouthpiece, lead pipe, valve section of cylinders and slight tapers, a bell of cones;
// 41 elements, radiating into the baffle at the bell (implicit Zorumski end). Metres.
inline engine::Network Trumpet(int modes, bool losses = true)
{
    engine::Network n;
    n.settings.modes = modes;
    n.settings.losses = losses;
    engine::Chain chain;
    chain.name = "Trumpet";
    chain.items = {Tube(0.008, 0.0085, 0.0085), Tube(0.006, 0.0085, 0.0018),
                   Tube(0.007, 0.0018, 0.0018), Tube(0.060, 0.0018, 0.0045),
                   Tube(0.250, 0.0045, 0.0058)};
    for (int i = 0; i < 28; ++i) {
        const double r = 0.0058 + (i % 7 == 6 ? 0.0001 : 0);
        chain.items.push_back(i % 4 == 3 ? Tube(0.02, r, r + 0.0002) : Tube(0.03, r, r));
    }
    const double bell[] = {0.0062, 0.0068, 0.0078, 0.0095, 0.0125, 0.018, 0.028, 0.045, 0.062};
    double r = 0.0062;
    for (int i = 0; i < 8; ++i) {
        chain.items.push_back(Tube(i < 5 ? 0.08 : 0.04, r, bell[i + 1]));
        r = bell[i + 1];
    }
    n.chains.push_back(chain);
    return n;
}

// 1 000 cones with smoothly varying radii between 4 and 16 mm, 2 mm each.
inline engine::Network ManyCones()
{
    engine::Network n;
    engine::Chain chain;
    chain.name = "Cones";
    auto radius = [](int i) { return 0.010 + 0.006 * std::sin(i * 0.013) * std::cos(i * 0.0031); };
    for (int i = 0; i < 1000; ++i)
        chain.items.push_back(Tube(0.002, radius(i), radius(i + 1)));
    n.chains.push_back(chain);
    return n;
}

inline int ElementCount(const engine::Network& n)
{
    return int(n.chains[0].items.size());
}

} // namespace vum::bench
