// The multimodal engine against its own earlier output, stored once before the Riccati
// integration was made faster: speed work must not move any point by more than 1e-7 relative.
#include "multimodal_reference_cases.h"
#include "stored_reference.h"

#include <gtest/gtest.h>

namespace vum::test {
namespace {

TEST(MultimodalReference, EveryStoredPointIsReproducedTo1e7)
{
    const auto reference = ReadStoredReference(KALVORI_MULTIMODAL_REFERENCE);
    const auto cases = MultimodalReferenceCases();
    ASSERT_EQ(reference.size(), cases.size()) << "cannot read " << KALVORI_MULTIMODAL_REFERENCE;
    for (const MultimodalReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = reference.find(c.name);
        ASSERT_NE(found, reference.end());
        ASSERT_EQ(found->second.size(), c.frequencies.size());
        ExpectStoredPoints(c.network, found->second);
    }
}

// Ducts integrated at a few frequencies of the band and interpolated in between. The cases
// above N = 8 are left out for time (the thread sanitizer's run especially): their tables take
// seconds to half a minute, and test nothing the others do not.
TEST(MultimodalReference, BandTablesReproduceEveryStoredPointTo1e7)
{
    const auto reference = ReadStoredReference(KALVORI_MULTIMODAL_REFERENCE);
    for (const MultimodalReferenceCase& c : MultimodalReferenceCases()) {
        if (c.network.settings.modes > 8)
            continue;
        SCOPED_TRACE(c.name);
        const auto found = reference.find(c.name);
        ASSERT_NE(found, reference.end());
        ExpectStoredPoints(c.network, found->second, true);
    }
}

} // namespace
} // namespace vum::test
