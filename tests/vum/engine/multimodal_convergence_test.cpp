// Cones and horns with several modes: the Riccati integration must not depend on where a duct is
// cut, and must reach the limit of a staircase of cylinders joined by mode-matched steps.
#include "acoustics/bessel_horn.h"
#include "acoustics/modal_riccati.h"
#include "engine/compiled_network.h"
#include "engine/multimodal_solver.h"
#include "support/network_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vum::test {
namespace {

using Complex = std::complex<double>;
using Profile = std::function<double(double)>; // radius at x from the input

engine::Item ItemOf(const Element& e)
{
    engine::Item item;
    item.element = e;
    return item;
}

// The duct from 0 to length as `pieces` consecutive elements made by `piece(x1, x2)`.
std::vector<engine::Item> Cut(double length, int pieces,
                              const std::function<Element(double, double)>& piece)
{
    std::vector<engine::Item> items;
    for (int i = 0; i < pieces; ++i)
        items.push_back(ItemOf(piece(length * i / pieces, length * (i + 1) / pieces)));
    return items;
}

// Cylinders of the radius at each segment's middle; the solver joins them by mode matching.
std::vector<engine::Item> Staircase(double length, int count, const Profile& radius)
{
    return Cut(length, count,
               [&](double a, double b) { return Cylinder(b - a, radius((a + b) / 2)); });
}

engine::Network Build(const std::vector<std::vector<engine::Item>>& parts, bool losses, int modes)
{
    engine::Network n = MakeNetwork({}, losses, modes);
    for (const auto& part : parts)
        n.chains[0].items.insert(n.chains[0].items.end(), part.begin(), part.end());
    return n;
}

const std::vector<engine::Item> ZorumskiEnd = {ItemOf(End(TerminationKind::Zorumski))};

struct Duct
{
    const char* name;
    double length;
    Profile radius;
    std::function<Element(double, double)> piece; // the element from x1 to x2
};

Duct ConeDuct(double length, double r1, double r2)
{
    Profile radius = [=](double x) { return r1 + (r2 - r1) * x / length; };
    return {"cone", length, radius,
            [=](double x1, double x2) { return Cone(x2 - x1, radius(x1), radius(x2)); }};
}

// A piece of a Bessel horn with the same flare is the same horn (its singular point moves
// with the cut).
Duct HornDuct(double length, double r1, double r2, double flare)
{
    const auto horn = std::make_shared<acoustics::BesselHorn>(r1, r2, length, flare);
    Profile radius = [=](double x) { return horn->Radius(x); };
    return {"horn", length, radius,
            [=](double x1, double x2) { return Horn(x2 - x1, radius(x1), radius(x2), flare); }};
}

TEST(MultimodalConvergence, ACutConeOrHornGivesTheSameImpedance)
{
    const Duct ducts[] = {ConeDuct(0.2, 0.006, 0.015), HornDuct(0.2, 0.006, 0.03, 0.7)};
    for (const Duct& duct : ducts) {
        for (int modes : {1, 4, 8}) {
            for (bool losses : {false, true}) {
                for (double f : {700.0, 1900.0, 4100.0}) {
                    SCOPED_TRACE(testing::Message()
                                 << duct.name << ", N = " << modes
                                 << (losses ? ", lossy, " : ", lossless, ") << f << " Hz");
                    auto cut = [&](int pieces) {
                        return Modal(Build({Cut(duct.length, pieces, duct.piece), ZorumskiEnd},
                                           losses, modes),
                                     f);
                    };
                    const Complex whole = cut(1);
                    for (int pieces : {2, 10, 100})
                        EXPECT_LT(RelativeError(cut(pieces), whole), 1e-8) << pieces << " pieces";
                }
            }
        }
    }
}

// A bore with one tapered duct: stairs = 0 gives the duct as one element, stairs = K the
// staircase of K cylinders.
using Bore = std::function<engine::Network(int stairs)>;

std::vector<engine::Item> DuctOrStaircase(const Duct& duct, int stairs)
{
    return stairs == 0 ? Cut(duct.length, 1, duct.piece)
                       : Staircase(duct.length, stairs, duct.radius);
}

// The Riccati integration against the staircase limit, Richardson over K = k0 ... 32·k0 (once
// the stairs are shorter than the decay length of the highest mode).
void ExpectStaircaseLimit(const Bore& bore, int k0, double frequency, double tolerance)
{
    constexpr int Levels = 6;
    std::vector<Complex> table(Levels);
    Complex previous;
    for (int i = 0; i < Levels; ++i) {
        previous = table[0];
        table[i] = Modal(bore(k0 << i), frequency);
        for (int j = i - 1; j >= 0; --j) {
            const double factor = double(1 << (i - j));
            table[j] = (factor * table[j + 1] - table[j]) / (factor - 1);
        }
    }
    ASSERT_LT(RelativeError(table[0], previous), tolerance / 10) << "the limit is not reached";
    EXPECT_LT(RelativeError(Modal(bore(0), frequency), table[0]), tolerance);
}

// Cylinder 0–15 cm of diameter 1.2 cm, a cone to 3.0 cm at 35 cm, a step to 4.0 cm, a cylinder
// to 50 cm, radiating into a baffle; 1000 Hz is an impedance minimum.
TEST(MultimodalConvergence, WideningConeReachesTheStaircaseLimit)
{
    const Duct cone = ConeDuct(0.20, 0.006, 0.015);
    for (bool losses : {false, true}) {
        for (double f : {1000.0, 3000.0}) {
            SCOPED_TRACE(testing::Message() << (losses ? "lossy, " : "lossless, ") << f << " Hz");
            const Bore bore = [&](int stairs) {
                return Build({{ItemOf(Cylinder(0.15, 0.006))},
                              DuctOrStaircase(cone, stairs),
                              {ItemOf(Cylinder(0.15, 0.02))},
                              ZorumskiEnd},
                             losses, 6);
            };
            ExpectStaircaseLimit(bore, 320, f, 1e-6);
        }
    }
}

TEST(MultimodalConvergence, ContractingConesAndAConeInABranchReachTheStaircaseLimit)
{
    const Duct widening = ConeDuct(0.15, 0.005, 0.012);
    const Duct contracting = ConeDuct(0.15, 0.012, 0.005);
    const Duct side = ConeDuct(0.05, 0.003, 0.006);
    auto line = [](const Duct& duct, bool losses) -> Bore {
        return [=](int stairs) {
            return Build({{ItemOf(Cylinder(0.1, duct.radius(0)))},
                          DuctOrStaircase(duct, stairs),
                          {ItemOf(Cylinder(0.1, duct.radius(duct.length)))},
                          ZorumskiEnd},
                         losses, 4);
        };
    };
    const Bore branched = [&](int stairs) {
        engine::Network n = Build(
            {{ItemOf(Cylinder(0.2, 0.008)), ItemOf(Cylinder(0.1, 0.008))}, ZorumskiEnd}, true, 4);
        engine::Chain hole;
        hole.name = "Hole";
        hole.items = DuctOrStaircase(side, stairs);
        hole.items.push_back(ItemOf(End(TerminationKind::Zorumski)));
        n.chains.push_back(hole);
        engine::Item junction;
        junction.isBranch = true;
        junction.branch = 1;
        n.chains[0].items.insert(n.chains[0].items.begin() + 1, junction);
        return n;
    };
    const struct
    {
        const char* name;
        Bore bore;
        int k0;
    } cases[] = {{"widening, lossy", line(widening, true), 320},
                 {"contracting, lossless", line(contracting, false), 320},
                 {"contracting, lossy", line(contracting, true), 320},
                 {"cone in a branch", branched, 160}};
    for (const auto& c : cases) {
        for (double f : {800.0, 2700.0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << f << " Hz");
            ExpectStaircaseLimit(c.bore, c.k0, f, 1e-6);
        }
    }
}

} // namespace
} // namespace vum::test
