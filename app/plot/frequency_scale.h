// Where frequencies lie across the plot: linearly in hertz, or logarithmically.
#pragma once

struct FrequencyScale
{
    double Lower = 0;         // Hz at the left edge
    double PixelsPerUnit = 0; // per Hz, or per natural-log unit on a log axis; 0: not scaled
    bool Logarithmic = false;
    int Width = 0; // of the picture, pixels

    // The column of a frequency, unrounded; the frequency of a column. An unscaled axis puts
    // every frequency at 0 and reads every column as Lower.
    double X(double frequency) const;
    double FrequencyAt(double x) const;
};
