// Engine output stored once as a reference for later speed work: blocks "case NAME" followed by
// lines "frequency Re Im", printed with 17 digits so that reading them back is exact.
#pragma once

#include "engine/solver.h"
#include "support/network_fixture.h"

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vum::test {

struct StoredPoint
{
    double frequency;
    std::complex<double> z;
};

using StoredReference = std::map<std::string, std::vector<StoredPoint>>;

inline StoredReference ReadStoredReference(const char* path)
{
    std::ifstream in(path);
    StoredReference cases;
    std::vector<StoredPoint>* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("case ", 0) == 0) {
            current = &cases[line.substr(5)];
            continue;
        }
        std::istringstream fields(line);
        std::string f, re, im;
        fields >> f >> re >> im;
        if (current)
            current->push_back({std::stod(f), {std::stod(re), std::stod(im)}});
    }
    return cases;
}

inline void WriteStoredCase(std::FILE* out, const std::string& name, const engine::Network& network,
                            const std::vector<double>& frequencies)
{
    const engine::Solver solver(network);
    auto workspace = solver.MakeWorkspace();
    std::fprintf(out, "case %s\n", name.c_str());
    for (double f : frequencies) {
        const auto z = solver.InputImpedance(f, *workspace);
        std::fprintf(out, "%.17g %.17g %.17g\n", f, z.real(), z.imag());
    }
}

// Zero and infinite values (DC of a lossless open bore, a rigid end at DC) must come back exactly.
inline bool AgreesWithStored(std::complex<double> value, std::complex<double> expected,
                             double tolerance)
{
    if (!std::isfinite(expected.real()) || expected == 0.0)
        return value == expected;
    return RelativeError(value, expected) <= tolerance;
}

// Every stored point reproduced to 1e-7 relative; the first few misses are reported. With
// band, the points are computed as a sweep computes them, after two threads have prepared the
// band from the first to the last point (as if a thousand frequencies were to come).
inline void ExpectStoredPoints(const engine::Network& network,
                               const std::vector<StoredPoint>& points, bool band = false)
{
    engine::Solver solver(network);
    auto workspace = solver.MakeWorkspace();
    if (band) {
        solver.PlanBand(points.front().frequency, points.back().frequency, 1000);
        const std::atomic<bool> stop{false};
        std::thread helper([&] {
            auto own = solver.MakeWorkspace();
            solver.PrepareBand(*own, stop);
        });
        solver.PrepareBand(*workspace, stop);
        helper.join();
    }
    int failures = 0;
    for (const StoredPoint& p : points) {
        const auto z = solver.InputImpedance(p.frequency, *workspace);
        if (!AgreesWithStored(z, p.z, 1e-7) && ++failures <= 5)
            ADD_FAILURE() << p.frequency << " Hz: " << z << " instead of " << p.z;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace vum::test
