// Sounds written as WAV files through libsndfile.
#pragma once

#include <string>
#include <vector>

namespace design {

// The samples made ready to be heard: what is slower than highPass hertz removed (a first-order
// DC blocker, since a mouthpiece holds a mean pressure that would thump), faded in and out by a
// raised cosine
// over fade seconds (so that the first and last samples are 0 and nothing clicks), and scaled
// so that the largest magnitude is peak (of full scale 1). Silence stays silence.
std::vector<double> SoundForListening(const std::vector<double>& samples, double sampleRate,
                                      double fade = 0.01, double peak = 0.9,
                                      double highPass = 20);

// Writes samples (full scale 1) as a 16-bit PCM mono WAV file. Throws std::runtime_error with
// libsndfile's reason when the file cannot be written, and std::invalid_argument for a sample
// that is not finite or beyond full scale, before touching the file.
void WriteWavFile(const std::string& fileName, const std::vector<double>& samples,
                  double sampleRate);

// The samples (full scale 1) and the sample rate of a WAV file; throws std::runtime_error.
std::vector<double> ReadWavFile(const std::string& fileName, double* sampleRate = nullptr);

} // namespace design
