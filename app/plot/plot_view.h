// How the plot shows its curves: the zoomed range, the magnitude scale, the phase view, the
// real and imaginary parts, the marker. The default shows the whole magnitude curve on linear
// axes; everything else is chosen from the plot's context menu.
#pragma once

#include <complex>

enum class MagnitudeScale {
    Linear,   // megohms
    Decibels, // 20 log10(|Z| / 1 MOhm)
};

enum class PhaseView { Hidden, Below, Instead };

// A value range a panel was zoomed to; unset: fitted to the curves in the shown frequencies.
struct ValueRange
{
    bool Set = false;
    double Lower = 0, Upper = 0;
};

struct PlotView
{
    bool FrequencyZoomed = false;
    double LowerFrequency = 0, HigherFrequency = 0; // Hz, when FrequencyZoomed
    ValueRange Ranges[2];                           // upper and lower panel
    MagnitudeScale Scale = MagnitudeScale::Linear;
    PhaseView Phase = PhaseView::Hidden;
    bool RealAndImaginary = false; // instead of the magnitude
    bool Marker = false;
    bool SnapMarkerToPeak = false;
    bool LogarithmicFrequency = false;

    // Back to the whole curve in every panel.
    void ZoomOut();
};

// What a panel shows.
enum class PlotQuantity {
    Magnitude, // MOhm
    Decibels,  // dB re 1 MOhm
    Phase,     // degrees
    Real,      // MOhm
    Imaginary, // MOhm
};

// The value of an impedance (acoustic ohms) in the quantity's unit.
double QuantityValue(PlotQuantity quantity, std::complex<double> impedance);
