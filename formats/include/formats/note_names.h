// Frequencies as equal-tempered notes: the nearest note's name and the deviation from it in
// cents, and the deviation of a frequency ratio from the nearest whole number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace format {

// Concert pitch by default; instrument makers tune to 415, 442, 443 Hz as well.
constexpr double DefaultA4 = 440.0;

struct NoteName
{
    std::string Name; // scientific pitch notation with sharps: "A4", "C#5"; empty for f <= 0
    double Cents;     // deviation from that note, in [-50, 50); NaN for f <= 0
};

// The equal-tempered note nearest to the frequency, A4 tuned to a4 hertz; a frequency exactly
// half-way between two notes belongs to the upper one (-50 cents).
NoteName NearestNote(double frequency, double a4 = DefaultA4);

// The frequency of an equal-tempered note written in scientific pitch notation: a letter A to
// G, an optional "#" or "b", and the octave ("E3", "F#4", "Bb3", "C-1"); A4 tuned to a4 hertz.
// nullopt for any other text.
std::optional<double> NoteFrequency(std::string_view name, double a4 = DefaultA4);

// How far a ratio lies from the nearest whole number (at least 1), in cents: the harmonicity
// of a resonance relative to the first one. NaN when the ratio is not a positive number.
double CentsFromNearestHarmonic(double ratio);

} // namespace format
