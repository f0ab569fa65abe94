// Solver::InputImpedances: a batch of frequencies gives what the frequencies give one by one,
// across block boundaries, with f = 0 and repeated frequencies inside a block.
#include "support/network_fixture.h"
#include "plane_wave_reference_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace vum::test {
namespace {

// Batched impedances are compared with one-at-a-time calls on the same solver and workspace.
// MixedFrequencies supplies 37 values (16 + 16 + 5), with zeros at 7 in the first block and 20 in
// the second; from i = 23 the values start over, so f[23] is 3 Hz like f[0]. Further tests cover a
// multimodal network and a batch holding a negative frequency.
std::vector<double> MixedFrequencies()
{
    std::vector<double> f;
    for (int i = 0; i < 37; ++i) // two full blocks of 16 and a partial one
        f.push_back(i == 7 || i == 20 ? 0.0 : 3.0 + 97.0 * (i % 23));
    return f;
}

TEST(FrequencyBatch, GivesWhatSingleFrequenciesGive)
{
    for (bool losses : {true, false}) {
        SCOPED_TRACE(losses ? "lossy" : "lossless");
        const engine::Solver solver(OtherKinds(losses));
        auto workspace = solver.MakeWorkspace();
        const std::vector<double> f = MixedFrequencies();
        std::vector<std::complex<double>> batch(f.size());
        solver.InputImpedances(f.data(), f.size(), batch.data(), *workspace);
        for (std::size_t i = 0; i < f.size(); ++i) {
            SCOPED_TRACE(f[i]);
            const std::complex<double> single = solver.InputImpedance(f[i], *workspace);
            // At 0 Hz the impedance can be zero or infinite, where a relative error means nothing,
            // so the values must be identical; elsewhere 1e-13 leaves room for rounding only.
            if (f[i] == 0)
                EXPECT_EQ(batch[i], single);
            else
                EXPECT_LT(RelativeError(batch[i], single), 1e-13);
        }
    }
}

TEST(FrequencyBatch, MultimodalRunsTakeOneFrequencyAtATime)
{
    const engine::Solver solver(
        MakeNetwork({Cylinder(0.1, 0.01), Cylinder(0.1, 0.02), End(TerminationKind::Zorumski)},
                    true, 2));
    // With two modes the batch size is 1, so the batch call must match single calls exactly, 0 Hz
    // included, and the loop below uses no tolerance.
    EXPECT_EQ(solver.BatchSize(), 1u);
    auto workspace = solver.MakeWorkspace();
    const double f[] = {0, 500, 2000};
    std::complex<double> batch[3];
    solver.InputImpedances(f, 3, batch, *workspace);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch[i], solver.InputImpedance(f[i], *workspace));
}

TEST(FrequencyBatch, RefusesANegativeFrequencyAnywhereInTheBatch)
{
    const engine::Solver solver(OtherKinds(true));
    auto workspace = solver.MakeWorkspace();
    std::vector<double> f = MixedFrequencies();
    // Index 30 lies in the second block (16 to 31), so the first block holds valid frequencies and
    // a check of just the leading entries would miss this one.
    f[30] = -5;
    std::vector<std::complex<double>> z(f.size());
    try {
        solver.InputImpedances(f.data(), f.size(), z.data(), *workspace);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        // The text must name the offending value, so an unrelated exception does not pass for the
        // refusal.
        EXPECT_NE(std::string(error.what()).find("-5 Hz"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace vum::test
