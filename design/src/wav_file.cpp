// WAV files through libsndfile.
#include <algorithm>
#include <cmath>
#include <design/wav_file.h>
#include <sndfile.h>
#include <stdexcept>

namespace design {

// Prepares calculated samples for listening and moves samples to and from WAV files through
// libsndfile. SoundForListening removes the constant part with a high-pass filter, fades both ends
// and scales the largest sample to the given peak. WriteWavFile accepts values from -1 to 1 alone,
// so a sound prepared for it needs a peak within that range.
std::vector<double> SoundForListening(const std::vector<double>& samples, double sampleRate,
                                      double fade, double peak, double highPass)
{
    constexpr double pi = 3.14159265358979323846;
    std::vector<double> sound(samples);
    if (sound.empty())
        return sound;
    // y[n] = x[n] - x[n-1] + R y[n-1], x[-1] = x[0], y[-1] = 0.
    const double pole = std::exp(-2 * pi * highPass / sampleRate);
    // Starting from the first sample avoids a jump at the beginning: a constant 5, 5, 5 comes out
    // as 0, 0, 0.
    double before = sound[0], out = 0;
    for (double& sample : sound) {
        out = sample - before + pole * out;
        before = sample;
        sample = out;
    }
    // At most half the sound, so that the two fades cannot overlap.
    const std::size_t ramp =
        std::min(sound.size() / 2, static_cast<std::size_t>(std::lround(fade * sampleRate)));
    double largest = 0;
    for (std::size_t n = 0; n < sound.size(); ++n) {
        // The distance to the nearer end, which makes both fades mirror images. A ramp of 0 is
        // never divided by, because no edge is below it.
        const std::size_t edge = std::min(n, sound.size() - 1 - n);
        const double gain = edge < ramp ? 0.5 * (1 - std::cos(pi * edge / ramp)) : 1;
        sound[n] *= gain;
        largest = std::max(largest, std::abs(sound[n]));
    }
    // Silence has no peak to scale and is returned as it is.
    if (largest > 0)
        for (double& sample : sound)
            sample *= peak / largest;
    return sound;
}

void WriteWavFile(const std::string& fileName, const std::vector<double>& samples,
                  double sampleRate)
{
    // Checked before the file is opened, so refused samples leave an existing file untouched. The
    // negated comparison also catches NaN.
    for (double sample : samples)
        if (!(std::abs(sample) <= 1))
            throw std::invalid_argument("a sample is not a number within full scale");
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(sampleRate));
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(fileName.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        throw std::runtime_error("cannot write the file \"" + fileName + "\": " +
                                 sf_strerror(nullptr));
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_double(file, samples.data(), count) == count;
    // The message must be fetched while the handle is still open.
    const std::string reason = sf_strerror(file);
    // sf_close comes first in the condition, so the file is closed even after an incomplete write.
    if (sf_close(file) != 0 || !written)
        throw std::runtime_error("cannot write the file \"" + fileName + "\": " + reason);
}

std::vector<double> ReadWavFile(const std::string& fileName, double* sampleRate)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
    if (file == nullptr)
        throw std::runtime_error("cannot read the file \"" + fileName + "\": " +
                                 sf_strerror(nullptr));
    // Channels stay interleaved: 100 stereo frames give 200 values, left and right in turn.
    std::vector<double> samples(static_cast<std::size_t>(info.frames * info.channels));
    // Shortened to what was really read, if the file holds less than its header announces.
    samples.resize(static_cast<std::size_t>(
        sf_read_double(file, samples.data(), static_cast<sf_count_t>(samples.size()))));
    sf_close(file);
    if (sampleRate != nullptr)
        *sampleRate = info.samplerate;
    return samples;
}

} // namespace design
