// A duct's scattering matrix from one integration: loaded with any reflection at its output it
// must give what the Riccati integration gives with that load, and without losses it must
// conserve power.
#include "acoustics/bessel_horn.h"
#include "acoustics/duct_modes.h"
#include "acoustics/modal_riccati.h"
#include "base/pi.h"

#include <gtest/gtest.h>
#include <memory>

namespace vum::test {
namespace {

using Matrix = Eigen::MatrixXcd;

// Compares two routes to the reflection matrix at a duct's input. Load integrates once with a load
// in place, once for the load-free scattering matrix, and closes the latter with the same load
// algebraically; the first test requires both results to agree. The second test uses a single
// lossless mode, where the squared scattering entries, weighted by the reference impedances, must
// add up to one. Both run over the profiles in Ducts.
struct Duct
{
    const char* name;
    acoustics::DuctProfile profile;
};

acoustics::DuctProfile Profile(double r1, double r2, double length, double bendRadius = 0,
                               double flare = 0)
{
    acoustics::DuctProfile p;
    p.r1 = r1;
    p.r2 = r2;
    p.length = length;
    p.bendRadius = bendRadius;
    // Without a flare the horn pointer stays null, so r1, r2 and the length alone describe the
    // duct, as a cone. With one, copies of the profile share a single BesselHorn.
    if (flare > 0)
        p.horn = std::make_shared<acoustics::BesselHorn>(r1, r2, length, flare);
    return p;
}

const Duct Ducts[] = {
    {"steep narrowing", Profile(0.0085, 0.0018, 0.006)},
    {"long widening cone", Profile(0.01, 0.03, 0.2)},
    {"bent cone", Profile(0.006, 0.007, 0.2, 0.05)},
    {"bell horn", Profile(0.008, 0.06, 0.3, 0, 0.8)},
};

struct Loaded
{
    // The input reflection matrix from each route: direct comes from integrating with the load,
    // throughScattering from closing the scattering matrix with it.
    Matrix direct, throughScattering;
};

// R(0) for a passive but otherwise arbitrary load R(L), both ways.
Loaded Load(const acoustics::DuctProfile& duct, int modes, bool losses, double frequency)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const acoustics::DuctModes duct_modes(modes);
    const acoustics::ModalRiccati riccati(air, duct_modes, losses);
    const double omega = 2 * Pi * frequency;
    // Eigen's Random draws from std::rand, so reseeding here gives the same load for a given mode
    // count in each run, whatever the duct, losses or frequency.
    std::srand(7);
    Matrix load = 0.2 * Matrix::Random(modes, modes);
    // Averaging with the transpose makes the load symmetric. The eval() is needed because load is
    // read transposed while being assigned; without it Eigen would overwrite entries it still has
    // to read.
    load = (0.5 * (load + load.transpose())).eval();
    // A strong plane-wave reflection that still absorbs: |−0.8 + 0.4j| = √0.8 ≈ 0.894, below 1.
    load(0, 0) = {-0.8, 0.4};

    acoustics::RiccatiScratch direct(modes);
    // Propagate works in place: reflection holds R(L) on entry and R(0) on return.
    direct.reflection = load;
    riccati.Propagate(duct, omega, direct);

    acoustics::RiccatiScratch w(modes, true);
    riccati.PropagateScattering(duct, omega, w);
    Eigen::VectorXcd input(modes), output(modes);
    riccati.Reference(duct, 0, omega, input);
    riccati.Reference(duct, duct.length, omega, output);
    // The scattering result is three square blocks side by side: reflection at the input,
    // transmission from input to output, reflection at the output.
    const Matrix s11 = w.scattering.leftCols(modes), t = w.scattering.middleCols(modes, modes),
                 s22 = w.scattering.rightCols(modes);
    // Transmission from output to input is not stored. Reciprocity gives it as the transpose of t,
    // scaled by the reference impedances at the two ends.
    const Matrix back = input.asDiagonal() * t.transpose() * output.cwiseInverse().asDiagonal();
    const Matrix identity = Matrix::Identity(modes, modes);
    // The wave arriving at the load is t plus its repeated bounces between load and duct end; the
    // inverse sums that series. The load then reflects it and back carries it to the input.
    return {direct.reflection, s11 + back * load * (identity - s22 * load).inverse() * t};
}

TEST(ModalScattering, LoadedDuctAgreesWithTheDirectIntegration)
{
    for (const Duct& duct : Ducts) {
        for (int modes : {1, 4, 8}) {
            for (bool losses : {false, true}) {
                for (double frequency : {300.0, 1900.0}) {
                    SCOPED_TRACE(::testing::Message()
                                 << duct.name << ", N = " << modes
                                 << (losses ? ", lossy, " : ", lossless, ") << frequency << " Hz");
                    const Loaded r = Load(duct.profile, modes, losses, frequency);
                    // An absolute limit on the largest entry, so that entries near zero do not
                    // inflate the error.
                    EXPECT_LT((r.throughScattering - r.direct).cwiseAbs().maxCoeff(), 2e-8);
                }
            }
        }
    }
}

// One lossless mode: with real reference impedances the power of a wave is |A|²/Z_r, and a
// wave sent in at x = 0 is either reflected or transmitted.
TEST(ModalScattering, LosslessPlaneWaveConservesPower)
{
    const acoustics::AirProperties air = acoustics::AirAt(20);
    const acoustics::DuctModes modes(1);
    const acoustics::ModalRiccati riccati(air, modes, false);
    for (const Duct& duct : Ducts) {
        SCOPED_TRACE(duct.name);
        acoustics::RiccatiScratch w(1, true);
        const double omega = 2 * Pi * 700;
        riccati.PropagateScattering(duct.profile, omega, w);
        Eigen::VectorXcd input(1), output(1);
        riccati.Reference(duct.profile, 0, omega, input);
        riccati.Reference(duct.profile, duct.profile.length, omega, output);
        const double reflected = std::norm(w.scattering(0, 0));
        const double transmitted =
            std::norm(w.scattering(0, 1)) * input[0].real() / output[0].real();
        EXPECT_NEAR(reflected + transmitted, 1.0, 1e-8);
        // Sent in from the output, the transmitted share is the same: the amplitude is
        // T·Z_in/Z_out, and |T·Z_in/Z_out|²·Z_out/Z_in reduces to |T|²·Z_in/Z_out.
        EXPECT_NEAR(std::norm(w.scattering(0, 2)) + transmitted, 1.0, 1e-8);
    }
}

} // namespace
} // namespace vum::test
