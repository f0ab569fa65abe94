// The plane-wave engine against its own earlier output, stored once before the engine was made
// faster: speed work must not move any point by more than 1e-7 relative.
#include "plane_wave_reference_cases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace vum::test {
namespace {

struct Point
{
    double frequency;
    std::complex<double> z;
};

std::map<std::string, std::vector<Point>> ReadReference()
{
    std::ifstream in(KALVORI_PLANE_WAVE_REFERENCE);
    std::map<std::string, std::vector<Point>> cases;
    std::vector<Point>* current = nullptr;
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

// Zero and infinite values (DC of a lossless open bore, a rigid end at DC) must come back exactly.
bool Agrees(std::complex<double> value, std::complex<double> expected, double tolerance)
{
    if (!std::isfinite(expected.real()) || expected == 0.0)
        return value == expected;
    return RelativeError(value, expected) <= tolerance;
}

TEST(PlaneWaveReference, EveryStoredPointIsReproducedTo1e7)
{
    const auto reference = ReadReference();
    const auto cases = ReferenceCases();
    ASSERT_EQ(reference.size(), cases.size()) << "cannot read " << KALVORI_PLANE_WAVE_REFERENCE;
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = reference.find(c.name);
        ASSERT_NE(found, reference.end());
        ASSERT_EQ(found->second.size(), ReferenceFrequencies().size());
        const engine::Solver solver(c.network());
        auto workspace = solver.MakeWorkspace();
        int failures = 0;
        for (const Point& p : found->second) {
            const auto z = solver.InputImpedance(p.frequency, *workspace);
            if (!Agrees(z, p.z, 1e-7) && ++failures <= 5)
                ADD_FAILURE() << p.frequency << " Hz: " << z << " instead of " << p.z;
        }
        EXPECT_EQ(failures, 0);
    }
}

} // namespace
} // namespace vum::test
