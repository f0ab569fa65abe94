// Where the Bore window puts a length along the bore and a radius across it, and the steps of
// its axes' ticks. Knows nothing of painting, so that the status line and the tests read the
// same numbers the picture is drawn with.
#pragma once

#include "bore/bore_profile.h"

struct BoreScale
{
    double Left = 0;   // pixel x of the input
    double Axis = 0;   // pixel y of the bore's axis
    double Along = 1;  // pixels per cm along the axis
    double Across = 1; // pixels per cm across it

    double X(double cm) const { return Left + cm * Along; }
    // A positive radius lies above the axis, a negative one below.
    double Y(double radius) const { return Axis - radius * Across; }
    double CmAt(double x) const { return (x - Left) / Along; }
};

// Room kept around the bore for the axes and the names, in pixels.
constexpr int BoreMarginLeft = 64, BoreMarginRight = 24, BoreMarginTop = 36, BoreMarginBottom = 56;

// The scale that fits the profile, reaching Reach above and below the axis, into a picture of
// width × height pixels within the margins: the same along and across, or, exaggerated, each
// direction filling its room.
BoreScale FitBoreScale(const BoreProfile& profile, int width, int height, bool exaggerated);

// The smallest of 1, 2 and 5 × 10^k that is at least minimum (> 0).
double TickStep(double minimum);
