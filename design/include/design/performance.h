// How a note is played, whatever plays it: its length, the blowing pressure and its envelope,
// and a way to follow and stop the work from another thread.
#pragma once

#include <functional>
#include <stdexcept>

namespace design {

struct Performance
{
    double Seconds = 1;   // the length of the sound
    double Pressure = 0;  // the blowing pressure in the mouth once risen, Pa
    double Attack = 0.03; // s: the pressure rises from 0 as a raised cosine over this time,
    double Release = 0.05; // s: and falls back to 0 so over the last this many seconds
    // Starts in the static regime of the full pressure with a kick of this relative size,
    // instead of the attack: what the threshold search plays (0: play with the attack).
    double Kick = 0;
    // Called now and then with the fraction done; false stops the work (PlayingCancelled).
    std::function<bool(double fraction)> Progress;
};

// The blowing pressure at sample n of count at sampleRate.
double BlowingPressure(const Performance& performance, long n, long count, double sampleRate);

class PlayingCancelled : public std::runtime_error
{
public:
    PlayingCancelled() : std::runtime_error("the playing was cancelled") {}
};

} // namespace design
