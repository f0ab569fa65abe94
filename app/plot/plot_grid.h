// Where the plot's grid lines fall: the frequency lines (vertical) and the megohm lines
// (horizontal) for a bitmap of a given size, computed apart from any drawing.
#pragma once

#include <functional>
#include <vector>

struct GridLine
{
    int Position; // x of a frequency line, y of a magnitude line, in bitmap pixels
    double Value; // Hz or MOhm
};

struct GridAxis
{
    std::vector<GridLine> Lines;
    double PixelsPerUnit; // pixels per Hz or per MOhm; 0 when the span cannot be scaled
    double Step = 0;      // between neighbouring lines, Hz or MOhm
};

// Lines at multiples of 4 × 10^(k−1) Hz above lower, k the decade of the span; the first line
// is always there. A span that is not a positive finite number gives no line.
GridAxis FrequencyGrid(double lower, double upper, int width);

// Lines at multiples of 8 × 10^(k−1) MOhm from lower up, kept only more than 7 pixels inside
// the top and bottom edges; lower lies at the bottom edge. A span that is not a positive finite
// number gives no line. The plain picture uses this rule and FrequencyGrid; every other view
// uses ReadableGrid.
GridAxis MagnitudeGrid(double lower, double upper, int height);

// Lines at the multiples of a 1, 2 or 5 × 10^n step between lower and upper, both ends
// included: the smallest step whose lines lie at least spacing(step) pixels apart. Positions
// run from lower at 0 (frequency lines) or, upward, from lower at the bottom row `pixels`
// (value lines). A multiple that is zero is exactly +0. A span that is not a positive finite
// number, or one beyond the step's resolution, gives no line.
GridAxis ReadableGrid(double lower, double upper, int pixels, bool upward,
                      const std::function<double(double step)>& spacing);

// Lines on a logarithmic axis from lower at 0 to upper at `pixels`, at every 1..9, or 1, 2 and
// 5, or 1 times a power of ten, or at every k-th power of ten: the densest whose neighbours lie
// at least spacing pixels apart. A span of less than a decade that would hold fewer than three
// such lines has lines of a linear 1-2-5 step instead (Step is then set). PixelsPerUnit is per
// natural-log unit. A lower limit that is not positive gives no line.
GridAxis ReadableLogGrid(double lower, double upper, int pixels, double spacing);

// The decimals a label needs to tell lines a step apart: none for steps of 1 and more.
int LabelDecimals(double step);

// Nearest integer with halves to even, bounded so that drawing never sees an absurd coordinate;
// not-a-number gives 0.
int RoundToPixel(double value);
