// The band preparation of a multimodal sweep: what it computes does not depend on how many
// threads share it, and a stopped or unprofitable preparation leaves the solver integrating
// every frequency as it does without one.
#include "engine/solver.h"
#include "support/engine_bores.h"

#include <atomic>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace vum::test {
namespace {

const std::vector<double> Frequencies = {20, 95, 440, 1230, 1995};

std::vector<std::complex<double>> Sweep(engine::Solver& solver, std::size_t count, int threads,
                                        bool stopped = false)
{
    solver.PlanBand(20, 2000, count);
    const std::atomic<bool> stop{stopped};
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&] {
            auto own = solver.MakeWorkspace();
            solver.PrepareBand(*own, stop);
        });
    auto workspace = solver.MakeWorkspace();
    solver.PrepareBand(*workspace, stop);
    for (std::thread& helper : helpers)
        helper.join();
    std::vector<std::complex<double>> z;
    for (double f : Frequencies)
        z.push_back(solver.InputImpedance(f, *workspace));
    return z;
}

std::vector<std::complex<double>> Unprepared(const engine::Network& network)
{
    const engine::Solver solver(network);
    auto workspace = solver.MakeWorkspace();
    std::vector<std::complex<double>> z;
    for (double f : Frequencies)
        z.push_back(solver.InputImpedance(f, *workspace));
    return z;
}

TEST(BandPreparation, SharedByThreadsItGivesWhatOneThreadGives)
{
    const engine::Network network = bench::Trumpet(4);
    engine::Solver one(network), three(network);
    const auto alone = Sweep(one, 397, 1);
    EXPECT_EQ(Sweep(three, 397, 3), alone);
    const auto direct = Unprepared(network);
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_NE(alone[i], direct[i]) << "the tables were not used at " << Frequencies[i] << " Hz";
}

TEST(BandPreparation, StoppedOrUnprofitableItChangesNothing)
{
    const engine::Network network = bench::Trumpet(4);
    const auto direct = Unprepared(network);
    engine::Solver stopped(network), few(network);
    EXPECT_EQ(Sweep(stopped, 397, 2, true), direct);
    EXPECT_EQ(Sweep(few, 20, 2), direct); // 20 frequencies: cheaper than any table
}

// From 0 Hz, where the solver has its own limits, the band starts at the next frequency; two
// frequencies make no band at all.
TEST(BandPreparation, BandsFromZeroAndOfTwoFrequenciesAreSafe)
{
    const engine::Network network = bench::Trumpet(2);
    engine::Solver solver(network);
    auto workspace = solver.MakeWorkspace();
    const std::atomic<bool> stop{false};
    for (std::size_t count : {std::size_t(2), std::size_t(401)}) {
        solver.PlanBand(0, 2000, count);
        solver.PrepareBand(*workspace, stop);
        EXPECT_EQ(solver.BandProgress(), 1.0);
        const auto z = solver.InputImpedance(0, *workspace);
        EXPECT_TRUE(std::isfinite(z.real()) && std::isfinite(z.imag())) << z;
        const auto direct = Unprepared(network)[3];
        EXPECT_LT(std::abs(solver.InputImpedance(Frequencies[3], *workspace) - direct) /
                      std::abs(direct),
                  1e-7);
    }
}

} // namespace
} // namespace vum::test
