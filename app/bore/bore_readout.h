// The Bore window's status line: what lies under the pointer.
#pragma once

#include "bore/bore_profile.h"
#include "bore/bore_scale.h"

#include <QString>

// The position along the bore at pixel x, the radius there and the hole under the pointer, if
// any; empty beyond the ends of the line.
QString BoreReadout(const BoreProfile& profile, const BoreScale& scale, int x);
