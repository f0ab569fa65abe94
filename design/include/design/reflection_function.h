// The bore as a mouthpiece sees it in the time domain: the reflection function r(t), the inverse
// Fourier transform of the reflection coefficient R = (Z - Zc)/(Z + Zc) of its input impedance
// (McIntyre, Schumacher & Woodhouse 1983).
#pragma once

#include <complex>
#include <vector>
#include <vum/vum.h>

namespace design {

struct ReflectionFunction
{
    double SampleRate = 0;              // Hz
    double CharacteristicImpedance = 0; // Zc = rho*c/S at the input, acoustic ohms
    // r[0], r[1], ...: the discrete reflection function, one value per sample period (the
    // convolution is a plain sum over it), cut where what follows is negligible.
    std::vector<double> Samples;
};

// The grid the impedance is sampled on: bins k = 1 .. Size/2 at k*SampleRate/Size hertz.
constexpr int ReflectionFftSize = 8192;
// R is used as it is up to this fraction of the Nyquist frequency, then faded by a raised
// cosine to zero at the Nyquist frequency, so that r has no ringing of a cut band.
constexpr double ReflectionTaperStart = 0.6;
// r is cut after the sample beyond which its energy is below this fraction of the whole.
constexpr double ReflectionTailEnergy = 1e-9;

// The reflection function of the impedance sampled at bins 1 .. fftSize/2 (impedance[k-1] at
// k*sampleRate/fftSize hertz); the bin at 0 Hz takes the real part of the first bin's R. Throws
// std::invalid_argument for a size that is not the grid's or a value that is not finite.
ReflectionFunction ReflectionFunctionOf(const std::vector<std::complex<double>>& impedance,
                                        double characteristicImpedance, double sampleRate,
                                        int fftSize = ReflectionFftSize);

// The reflection coefficient that r gives back at frequency hertz: sum of r[n] e^{-j w n T}.
std::complex<double> ReflectionCoefficient(const ReflectionFunction& reflection, double frequency);

// The circuit's input impedance on the grid of ReflectionFunctionOf, calculated with the
// simulator's other settings (modes, losses, temperature) on threads threads; the simulator's
// frequency range is given back afterwards. Throws std::runtime_error with the library's reason.
std::vector<std::complex<double>> ImpedanceGrid(VUMHandle simulator, VUMHandle circuit,
                                                double sampleRate, int threads = 0,
                                                int fftSize = ReflectionFftSize);

} // namespace design
