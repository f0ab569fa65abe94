// Frequency and column, one from the other.
#include "plot/frequency_scale.h"

#include <cmath>

// Converts both ways between frequency and column: with Lower 100 and 2 pixels per Hz, 150 Hz lies
// at column 100.
double FrequencyScale::X(double frequency) const
{
    return Logarithmic ? std::log(frequency / Lower) * PixelsPerUnit
                       : (frequency - Lower) * PixelsPerUnit;
}

double FrequencyScale::FrequencyAt(double x) const
{
    // An unscaled axis would divide by zero below.
    if (PixelsPerUnit == 0)
        return Lower;
    return Logarithmic ? Lower * std::exp(x / PixelsPerUnit) : x / PixelsPerUnit + Lower;
}
