// Equal-tempered note names and cents.
#include <cmath>
#include <formats/note_names.h>

namespace format {

namespace {
const char* const PitchClasses[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                      "F#", "G",  "G#", "A",  "A#", "B"};
constexpr int MidiA4 = 69; // MIDI numbering: C4 (middle C) is 60
} // namespace

// 450 Hz with A4 at 440 lies 69.39 semitones up the MIDI scale: the nearest is 69, giving "A4" and
// about +38.9 cents.
NoteName NearestNote(double frequency, double a4)
{
    // Written as !(x > 0) so that NaN is refused as well.
    if (!(frequency > 0) || !(a4 > 0) || !std::isfinite(frequency))
        return {"", std::nan("")};
    const double semitones = MidiA4 + 12 * std::log2(frequency / a4);
    const double nearest = std::floor(semitones + 0.5);
    const int midi = int(nearest);
    // The remainder of a negative number is negative in C++. For -1 this gives 11, a B, and the
    // octave below becomes -2.
    const int pitchClass = ((midi % 12) + 12) % 12;
    const int octave = (midi - pitchClass) / 12 - 1;
    return {PitchClasses[pitchClass] + std::to_string(octave), 100 * (semitones - nearest)};
}

// "Bb3" is 11 - 1 semitones above C in octave 3: MIDI 12 * 4 + 10 = 58, about 233.1 Hz at 440. An
// accidental may cross the octave: "B#3" equals C4.
std::optional<double> NoteFrequency(std::string_view name, double a4)
{
    // The semitones above C of the letters A to G.
    constexpr int Steps[7] = {9, 11, 0, 2, 4, 5, 7}; // for the letters A to G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = Steps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b')
        semitone += name[i++] == '#' ? 1 : -1;
    const bool negative = i < name.size() && name[i] == '-';
    i += negative;
    // Refuses a name without octave digits, such as "A-", and more than two digits, which also
    // keeps the sum small.
    if (i == name.size() || name.size() - i > 2)
        return std::nullopt;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    const int midi = 12 * ((negative ? -octave : octave) + 1) + semitone;
    return a4 * std::exp2((midi - MidiA4) / 12.0);
}

double CentsFromNearestHarmonic(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        return std::nan("");
    // A ratio below 0.5 rounds to 0; the floor of 1 avoids dividing by it. 2.02 is measured from
    // 2, about 17.2 cents.
    const double harmonic = std::max(1.0, std::round(ratio));
    return 1200 * std::log2(ratio / harmonic);
}

} // namespace format
