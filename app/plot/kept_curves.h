// Curves kept on the plot for comparison: each stays, in its own colour and under its own
// name, while later calculations are shown.
#pragma once

#include <QString>
#include <complex>
#include <cstdint>
#include <vector>

struct KeptCurve
{
    QString Name;
    uint32_t Color; // 0xBBGGRR
    std::vector<double> Frequencies;
    std::vector<std::complex<double>> Impedances;
    bool Measured = false; // imported from a measurement: its resonances are found as such
    bool Hidden = false; // left out of the plot, greyed in the legend
};

// The darker shade of a kept curve's colour its imaginary part is drawn in.
uint32_t ImaginaryShade(uint32_t color);

// As many curves as there are colours that stand apart from each other and from the shown
// curve's green on black.
constexpr int MaxKeptCurves = 12;

// Adds a copy of the curve under the name to the kept ones, in the first colour none of them
// has; false when MaxKeptCurves are kept already.
bool KeepCurve(std::vector<KeptCurve>& kept, const QString& name,
               const std::vector<double>& frequencies,
               const std::vector<std::complex<double>>& impedances);
