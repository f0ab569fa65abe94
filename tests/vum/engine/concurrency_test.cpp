// One solver used from several threads at once, each with its own workspace.
#include "support/network_fixture.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace vum::test {
namespace {

// One const solver is shared by three threads, and its results must equal those of a single serial
// run. A second test destroys the source network before the solver is used. Both obtain workspaces
// from the solver through MakeWorkspace and pass one to every InputImpedance call.
TEST(Solver, ThreadsWithTheirOwnWorkspacesGiveTheSerialResults)
{
    for (int modes : {1, 6}) {
        SCOPED_TRACE(modes);
        engine::Network n = MakeNetwork(
            {Cylinder(0.2, 0.006), Cone(0.3, 0.006, 0.012), Horn(0.2, 0.012, 0.05, 0.6)}, true,
            modes);
        n.chains.push_back(MakeChain("Hole", {Cylinder(0.005, 0.003)}));
        engine::Item branch;
        branch.isBranch = true;
        branch.branch = 1;
        // Index 1 puts the side branch between the cylinder and the cone; branch = 1 selects the
        // "Hole" chain pushed just above, chain 0 being the main one.
        n.chains[0].items.insert(n.chains[0].items.begin() + 1, branch);
        const engine::Solver solver(n);
        const int count = 40;
        std::vector<std::complex<double>> serial(count), parallel(count);
        auto workspace = solver.MakeWorkspace();
        for (int i = 0; i < count; ++i)
            serial[i] = solver.InputImpedance(50 + 37.0 * i, *workspace);
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t) {
            // t is copied because the loop changes it while the thread runs; the other locals are
            // captured by reference and outlive the threads, which are joined below.
            threads.emplace_back([&, t] {
                auto own = solver.MakeWorkspace();
                // Thread 0 takes 0, 3, 6 and so on, thread 1 takes 1, 4, 7, so no two threads
                // write the same element and no lock is needed.
                for (int i = t; i < count; i += 3)
                    parallel[i] = solver.InputImpedance(50 + 37.0 * i, *own);
            });
        }
        for (auto& thread : threads)
            thread.join();
        // Exact equality, no tolerance: sharing the solver must not change even the last bit.
        EXPECT_EQ(parallel, serial);
    }
}

TEST(Solver, KeepsWorkingAfterTheNetworkItWasBuiltFromIsGone)
{
    // The compiled chains refer to element names; the solver keeps its own copy of them.
    auto network = std::make_unique<engine::Network>(
        MakeNetwork({Cylinder(0.1, 0.01), Cone(0.1, 0.01, 0.02)}, true, 4));
    const std::complex<double> expected = Impedance(*network, 300);
    engine::Solver solver(*network);
    network.reset();
    auto workspace = solver.MakeWorkspace();
    EXPECT_EQ(solver.InputImpedance(300, *workspace), expected);
}

} // namespace
} // namespace vum::test
