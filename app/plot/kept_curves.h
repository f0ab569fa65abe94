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
};

extern std::vector<KeptCurve> KeptCurves;

// As many curves as there are colours that stand apart from each other and from the shown
// curve's green on black.
constexpr int MaxKeptCurves = 12;

// Keeps a copy of the curve under the name, in the first colour no kept curve has; false when
// MaxKeptCurves are kept already.
bool KeepCurve(const QString& name, const std::vector<double>& frequencies,
               const std::vector<std::complex<double>>& impedances);
