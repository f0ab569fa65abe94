// A 60 cm cylinder of radius 7.5 mm under every termination, with and without losses.
#include "acoustics/air_properties.h"
#include "support/network_fixture.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

// Builds a one-cylinder network for a chosen end and loss setting, then compares what the solver
// gives with tabulated peaks, tabulated complex impedances and the closed-form tangent. The tests
// get their networks from Pipe, so they share this geometry, and a change to either constant
// invalidates the tables below.
constexpr double Length = 0.60, Radius = 0.0075;

engine::Network Pipe(TerminationKind end, bool losses)
{
    return MakeNetwork({Cylinder(Length, Radius), End(end)}, losses);
}

struct PeakCase
{
    const char* name;
    TerminationKind end;
    bool losses;
    // Peak frequencies in Hz. The lossless open pipe peaks at odd multiples of the first: 3 ×
    // 143.034 = 429.102 and 7 × 143.034 = 1001.238.
    std::vector<double> peaks;
};

TEST(Cylinder, ImpedancePeaksMatchTheReferenceSeries)
{
    // acoustics.md §2.3
    const PeakCase cases[] = {
        {"lossless open",
         TerminationKind::Reflecting,
         false,
         {143.034, 429.102, 715.170, 1001.238}},
        {"lossy open", TerminationKind::Reflecting, true, {140.45, 424.63, 709.40, 994.41}},
        {"unflanged", TerminationKind::Unflanged, true, {139.40, 421.43, 704.05, 986.91}},
        {"piston", TerminationKind::Zorumski, true, {139.00, 420.22, 702.03, 984.11}},
        {"rigid", TerminationKind::Closed, true, {282.42, 566.98, 851.89}},
    };
    for (const PeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Solver solver(Pipe(c.end, c.losses));
        // The limits follow the digits in the table: lossy peaks have two decimals, so rounding
        // alone can take 0.005 Hz, while the lossless ones have three.
        const double tolerance = c.losses ? 0.006 : 0.001;
        for (double expected : c.peaks)
            EXPECT_NEAR(PeakFrequency(solver, expected - 5, expected + 5), expected, tolerance);
    }
}

TEST(Cylinder, ImpedanceValuesMatchTheReference)
{
    struct Case
    {
        TerminationKind end;
        bool losses;
        double frequency;
        std::complex<double> z;
    };
    const Case cases[] = {
        // acoustics.md §2.3
        {TerminationKind::Reflecting, false, 100, {0, 4.574533e6}},
        {TerminationKind::Reflecting, true, 100, {3.412969e5, 4.874287e6}},
        {TerminationKind::Reflecting, true, 500, {2.215864e5, -2.129059e6}},
        {TerminationKind::Reflecting, true, 1000, {1.873798e7, -1.521342e7}},
        {TerminationKind::Unflanged, true, 500, {2.100831e5, -1.956712e6}},
        {TerminationKind::Closed, true, 500, {2.842202e5, 2.556899e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        EXPECT_LT(RelativeError(Impedance(Pipe(c.end, c.losses), c.frequency), c.z), 2e-6);
    }
}

TEST(Cylinder, LosslessOpenPipeFollowsTheTangent)
{
    // Z_in = j·Z_c·tan(kL) at a frequency away from the resonances.
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const double c = air.soundSpeed, rhoC = air.density * c, pi = 3.14159265358979323846;
    // 777 / 143.034 = 5.43 quarter waves, between the tangent's pole at 5 (715 Hz) and its zero at
    // 6 (858 Hz), so neither blows up the relative error.
    const double f = 777, k = 2 * pi * f / c, zc = rhoC / (pi * Radius * Radius);
    const std::complex<double> z = Impedance(Pipe(TerminationKind::Reflecting, false), f);
    EXPECT_LT(RelativeError(z, {0, zc * std::tan(k * Length)}), 1e-6);
}

} // namespace
} // namespace vum::test
