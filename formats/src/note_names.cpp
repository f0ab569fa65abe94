// Equal-tempered note names and cents.
#include <cmath>
#include <formats/note_names.h>

namespace format {

namespace {
// Names the equal-tempered note nearest to a frequency and gives distances in cents, with NaN for
// input that has no logarithm or isn't finite.
const char* const PitchClasses[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                      "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int MidiA4 = 69; // MIDI numbering: C4 (middle C) is 60
} // namespace

NoteName NearestNote(double frequency, double a4)
{
    if (!(frequency > 0) || !(a4 > 0) || !std::isfinite(frequency))
        return {"", std::nan("")};
    const double semitones = MidiA4 + 12 * std::log2(frequency / a4);
    const double nearest = std::floor(semitones + 0.5);
    const int midi = int(nearest);
    // The second remainder keeps the class within 0 to 11 for negative numbers too, and makes the
    // division below exact: -1 gives class 11 and octave -2, so B-2.
    const int pitchClass = ((midi % 12) + 12) % 12;
    const int octave = (midi - pitchClass) / 12 - 1;
    return {PitchClasses[pitchClass] + std::to_string(octave), 100 * (semitones - nearest)};
}

double CentsFromNearestHarmonic(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        return std::nan("");
    // A ratio below 0.5 would round to 0 and be divided by, so the lowest harmonic is 1.
    const double harmonic = std::max(1.0, std::round(ratio));
    return 1200 * std::log2(ratio / harmonic);
}

} // namespace format
