// Small helpers for building networks in centimetre-free SI units and for finding impedance
// peaks by golden-section search.
#pragma once

#include "engine/compiled_network.h"
#include "engine/multimodal_solver.h"
#include "engine/network.h"
#include "engine/solver.h"

#include <cmath>
#include <complex>
#include <initializer_list>
#include <string>

namespace vum::test {

using engine::Element;
using engine::ElementKind;
using engine::TerminationKind;

// Input impedance through the multimodal solver itself, also for N = 1.
inline std::complex<double> Modal(const engine::Network& network, double frequency)
{
    const auto chains = engine::CompileNetwork(network);
    // The solver is built from the compiled chains and the settings of the same network. The
    // scratch space comes from this very solver, and a new one is made at each call.
    engine::MultimodalSolver solver(chains, network.settings);
    auto scratch = solver.MakeScratch();
    return solver.InputImpedance(frequency, *scratch);
}

inline Element Cylinder(double length, double radius, const std::string& name = "Cyl")
{
    // One radius fills both ends, so r1 and r2 of a cylinder cannot differ here.
    Element e;
    e.kind = ElementKind::Cylinder;
    e.name = name;
    e.length = length;
    e.r1 = e.r2 = radius;
    return e;
}

inline Element Cone(double length, double r1, double r2, const std::string& name = "Cone")
{
    Element e;
    e.kind = ElementKind::Cone;
    e.name = name;
    e.length = length;
    e.r1 = r1;
    e.r2 = r2;
    return e;
}

inline Element Horn(double length, double r1, double r2, double flare)
{
    // Cone fills in the shared dimensions and the kind is replaced afterwards, so a field added to
    // Cone reaches the horn as well.
    Element e = Cone(length, r1, r2, "Horn");
    e.kind = ElementKind::Besselhorn;
    e.flare = flare;
    return e;
}

inline Element Bent(Element e, double bendRadius)
{
    // Whatever is not a plain cylinder becomes a bent cone, so pass only a Cylinder or a Cone. The
    // element is a copy and the caller's own stays straight.
    e.kind = e.kind == ElementKind::Cylinder ? ElementKind::BentCylinder : ElementKind::BentCone;
    e.bendRadius = bendRadius;
    return e;
}

inline Element Jump(double r1, double r2)
{
    // A jump has length 0: the radius changes from r1 to r2 in one plane.
    Element e = Cone(0, r1, r2, "Jump");
    e.kind = ElementKind::BoreJump;
    return e;
}

inline Element ToneHole(double radius, double height, bool open, const std::string& name = "Hole")
{
    Element e;
    e.kind = ElementKind::ToneHole;
    e.name = name;
    e.holeRadius = radius;
    e.chimney = height;
    e.holeOpen = open;
    return e;
}

inline Element End(TerminationKind kind)
{
    Element e;
    e.kind = ElementKind::Termination;
    e.name = "End";
    e.termination = kind;
    return e;
}

inline engine::Chain MakeChain(const std::string& name, std::initializer_list<Element> elements)
{
    engine::Chain chain;
    chain.name = name;
    for (const Element& e : elements) {
        engine::Item item;
        item.element = e;
        chain.items.push_back(item);
    }
    return chain;
}

inline engine::Network MakeNetwork(std::initializer_list<Element> elements, bool losses = true,
                                   int modes = 1)
{
    engine::Network n;
    n.chains.push_back(MakeChain("Main", elements));
    n.settings.losses = losses;
    n.settings.modes = modes;
    return n;
}

// Input impedance of a network at one frequency.
inline std::complex<double> Impedance(const engine::Network& network, double frequency)
{
    // Builds a solver for a single frequency. PeakFrequency takes a finished solver instead, since
    // its search evaluates many frequencies.
    engine::Solver solver(network);
    auto workspace = solver.MakeWorkspace();
    return solver.InputImpedance(frequency, *workspace);
}

// Frequency of the |Z| maximum inside [low, high] (one maximum assumed), to ~1e-5 Hz.
inline double PeakFrequency(const engine::Solver& solver, double low, double high)
{
    auto workspace = solver.MakeWorkspace();
    auto magnitude = [&](double f) { return std::abs(solver.InputImpedance(f, *workspace)); };
    // The golden ratio 0.618 satisfies ratio² = 1 − ratio, so one inner point can be used again.
    // On [0, 1] c = 0.382 and d = 0.618; if c is higher, the interval becomes [0, 0.618], the old
    // c is the new d, and only c = 0.236 is calculated.
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = low, b = high;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = magnitude(c), fd = magnitude(d);
    // Each pass leaves 0.618 of the interval, so 100 Hz shrinks below 1e-5 Hz in 34 passes.
    while (b - a > 1e-5) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = magnitude(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = magnitude(d);
        }
    }
    return (a + b) / 2;
}

inline double RelativeError(std::complex<double> value, std::complex<double> expected)
{
    // The expected value must not be zero, as it is the divisor.
    return std::abs(value - expected) / std::abs(expected);
}

} // namespace vum::test
