// A duct of continuously varying radius for the multimodal method: a cone or a Bessel horn,
// possibly bent (the bend acts on the plane mode only).
#pragma once

#include "acoustics/bessel_horn.h"

#include <memory>

namespace vum::acoustics {

struct DuctProfile
{
    double r1 = 0, r2 = 0, length = 0;
    double bendRadius = 0;                  // 0: straight
    std::shared_ptr<const BesselHorn> horn; // null: a cone

    double Radius(double x) const { return horn ? horn->Radius(x) : r1 + (r2 - r1) * (x / length); }
    double LogSlope(double x) const // r'(x)/r(x)
    {
        return horn ? horn->LogSlope(x) : (r2 - r1) / length / Radius(x);
    }

    // The same duct: equal cones, or the very same horn.
    bool operator==(const DuctProfile& other) const
    {
        return r1 == other.r1 && r2 == other.r2 && length == other.length &&
               bendRadius == other.bendRadius && horn == other.horn;
    }
};

} // namespace vum::acoustics
