// The plane-wave engine against its own earlier output, stored once before the engine was made
// faster: speed work must not move any point by more than 1e-7 relative.
#include "plane_wave_reference_cases.h"
#include "stored_reference.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

TEST(PlaneWaveReference, EveryStoredPointIsReproducedTo1e7)
{
    const auto reference = ReadStoredReference(KALVORI_PLANE_WAVE_REFERENCE);
    const auto cases = ReferenceCases();
    ASSERT_EQ(reference.size(), cases.size()) << "cannot read " << KALVORI_PLANE_WAVE_REFERENCE;
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = reference.find(c.name);
        ASSERT_NE(found, reference.end());
        ASSERT_EQ(found->second.size(), ReferenceFrequencies().size());
        ExpectStoredPoints(c.network(), found->second);
    }
}

} // namespace
} // namespace vum::test
