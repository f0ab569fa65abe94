// The reflection function of a sampled input impedance, through FFTW's real inverse transform.
#include <cmath>
#include <design/reflection_function.h>
#include <fftw3.h>
#include <formats/library_error.h>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

namespace design {
namespace {

// Converts a sampled input impedance into a reflection function in time, shortened to the samples
// that carry its energy, and evaluates that function at a chosen frequency. ImpedanceGrid makes
// the simulator calculate the circuit at the frequencies the inverse transform needs,
// ReflectionFunctionOf transforms them, and ReflectionCoefficient sums the samples back into a
// coefficient. The first two must be given the same sample rate and transform size, because the
// grid is passed on as bare impedances without their frequencies.
constexpr double Pi = 3.14159265358979323846;

// The raised-cosine fade of R between the taper's start and the Nyquist frequency.
double Taper(int bin, int nyquistBin)
{
    // The gain is 1 up to start, 0.5 halfway from there to the Nyquist bin and 0 at that bin, so
    // the spectrum ends without a step that would ring in the time samples.
    const double start = ReflectionTaperStart * nyquistBin;
    if (bin <= start)
        return 1;
    return 0.5 * (1 + std::cos(Pi * (bin - start) / (nyquistBin - start)));
}

// Expects the size / 2 + 1 bins from 0 Hz to the Nyquist frequency; the negative frequencies are
// implied as their conjugates. The spectrum is taken by value because FFTW's complex-to-real
// transform may overwrite its input.
std::vector<double> InverseRealFft(std::vector<std::complex<double>> spectrum, int size)
{
    std::vector<double> samples(static_cast<std::size_t>(size));
    // FFTW's planner is not thread-safe; an estimated plan of a fresh pair of buffers is cheap
    // next to the impedance calculation, and keeps this function callable from any thread.
    static std::mutex planner;
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> lock(planner);
        plan = fftw_plan_dft_c2r_1d(size, reinterpret_cast<fftw_complex*>(spectrum.data()),
                                    samples.data(), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    {
        std::lock_guard<std::mutex> lock(planner);
        fftw_destroy_plan(plan);
    }
    // FFTW leaves out the factor 1 / size: eight samples from a spectrum of ones would have 8 at
    // sample 0, which becomes 1 here.
    for (double& sample : samples)
        sample /= size;
    return samples;
}

// The count of samples after which the energy left is below the tail's share; the last
// sixteenth of those kept is faded out by a half cosine.
std::vector<double> CutTail(const std::vector<double>& causal)
{
    double total = 0;
    for (double sample : causal)
        total += sample * sample;
    std::size_t kept = causal.size();
    // Adds up energy from the end backwards. The sample that lifts the sum above the allowed share
    // is still kept, and one sample remains even if all are zero.
    for (double tail = 0; kept > 1; --kept) {
        tail += causal[kept - 1] * causal[kept - 1];
        if (tail > ReflectionTailEnergy * total)
            break;
    }
    std::vector<double> samples(causal.begin(), causal.begin() + static_cast<long>(kept));
    // For 160 kept samples the fade covers 10, with factors from about 0.006 on the last to 0.994
    // on the tenth from the end. Below 32 kept samples it covers one, which is halved.
    const std::size_t fade = std::max<std::size_t>(1, kept / 16);
    for (std::size_t i = 0; i < fade; ++i)
        samples[kept - 1 - i] *= 0.5 * (1 - std::cos(Pi * (i + 0.5) / fade));
    return samples;
}

} // namespace

// Element k of impedance belongs to (k + 1) * sampleRate / fftSize, the layout ImpedanceGrid
// returns: 48000 Hz and a size of 8 mean 6000, 12000, 18000 and 24000 Hz.
ReflectionFunction ReflectionFunctionOf(const std::vector<std::complex<double>>& impedance,
                                        double characteristicImpedance, double sampleRate,
                                        int fftSize)
{
    const int nyquistBin = fftSize / 2;
    if (fftSize < 4 || fftSize % 2 != 0 || static_cast<int>(impedance.size()) != nyquistBin)
        throw std::invalid_argument("the impedance must be given at " +
                                    std::to_string(nyquistBin) + " frequencies");
    // The negated comparisons also refuse NaN, which x <= 0 would let through.
    if (!(characteristicImpedance > 0) || !(sampleRate > 0))
        throw std::invalid_argument("the characteristic impedance and the sample rate must be "
                                    "above 0");
    std::vector<std::complex<double>> spectrum(static_cast<std::size_t>(nyquistBin) + 1);
    for (int bin = 1; bin <= nyquistBin; ++bin) {
        const std::complex<double> z = impedance[static_cast<std::size_t>(bin - 1)];
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
            throw std::invalid_argument("the impedance at " +
                                        std::to_string(bin * sampleRate / fftSize) +
                                        " Hz is not finite");
        // Before the taper, an impedance equal to the characteristic one gives 0 and one three
        // times as large gives 0.5.
        spectrum[static_cast<std::size_t>(bin)] =
            Taper(bin, nyquistBin) * (z - characteristicImpedance) / (z + characteristicImpedance);
    }
    // The grid has no point at 0 Hz, so the first bin stands in for it, by its real part alone
    // because that bin of a real signal has no imaginary part.
    spectrum[0] = spectrum[1].real();
    // The Nyquist bin of a real signal is real.
    spectrum[static_cast<std::size_t>(nyquistBin)] = spectrum.back().real();
    std::vector<double> samples = InverseRealFft(std::move(spectrum), fftSize);
    // The second half is negative time: a causal bore puts nothing there but the taper's
    // ringing, which is dropped.
    samples.resize(static_cast<std::size_t>(nyquistBin));
    ReflectionFunction reflection;
    reflection.SampleRate = sampleRate;
    reflection.CharacteristicImpedance = characteristicImpedance;
    reflection.Samples = CutTail(samples);
    return reflection;
}

// A direct Fourier sum, so the frequency need not lie on a bin of the transform. No scaling is
// needed, as InverseRealFft has already divided by the size; at 0 Hz the result is the plain sum
// of the samples.
std::complex<double> ReflectionCoefficient(const ReflectionFunction& reflection, double frequency)
{
    const double step = 2 * Pi * frequency / reflection.SampleRate;
    std::complex<double> sum = 0;
    for (std::size_t n = 0; n < reflection.Samples.size(); ++n)
        sum += reflection.Samples[n] * std::polar(1.0, -step * static_cast<double>(n));
    return sum;
}

std::vector<std::complex<double>> ImpedanceGrid(VUMHandle simulator, VUMHandle circuit,
                                                double sampleRate, int threads, int fftSize)
{
    const char* names[] = {"LowerFrequencyLimit", "HigherFrequencyLimit", "FrequencyStep"};
    // The simulator's present limits and step, gathered as an assignment text before the grid
    // replaces them.
    std::string held;
    for (const char* name : names) {
        const char* definition =
            VUMGetDefinitionString(VUMFindDataProperty(simulator, name, nullptr));
        if (definition == nullptr)
            throw std::runtime_error(format::LibraryError());
        held += std::string(definition) + "; ";
    }
    const int count = fftSize / 2;
    const double step = sampleRate / fftSize;
    char grid[160];
    // Seventeen significant digits carry each double over exactly. The fixed text and three
    // numbers of at most 24 characters fit in the buffer.
    std::snprintf(grid, sizeof grid,
                  "LowerFrequencyLimit = %.17g; HigherFrequencyLimit = %.17g; "
                  "FrequencyStep = %.17g",
                  step, step * count, step);
    if (VUMSetParameter(simulator, grid) == nullptr)
        throw std::runtime_error(format::LibraryError());
    const VUMHandle curve = VUMInputImpedanceOnThreads(circuit, threads);
    // The error text is fetched before the settings are put back, so that it is the calculation's
    // and not that of a later library call.
    const std::string failure = curve == nullptr ? format::LibraryError() : std::string();
    VUMSetParameter(simulator, held.c_str());
    if (curve == nullptr)
        throw std::runtime_error(failure);
    // One place more than needed leaves room for an extra point at the upper limit; just the first
    // count points are used, and fewer are an error.
    std::vector<VUMTriple> points(static_cast<std::size_t>(count) + 1);
    const int got = VUMGetTriples(VUMGetValue(curve), points.data(), count + 1);
    if (got < count)
        throw std::runtime_error("the library gave " + std::to_string(got) +
                                 " frequencies instead of " + std::to_string(count));
    std::vector<std::complex<double>> impedance;
    impedance.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        impedance.emplace_back(points[static_cast<std::size_t>(i)].re,
                               points[static_cast<std::size_t>(i)].im);
    return impedance;
}

} // namespace design
