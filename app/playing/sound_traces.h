// What the Play dialog draws of a played sound: its whole waveform, a few periods of its steady
// part, and the spectrum of that part with its harmonics marked.
#pragma once

#include "playing/trace.h"

#include <design/playing.h>
#include <design/sound_spectrum.h>

// The periods the zoom shows; without a note, that many hundredths of a second.
constexpr int ZoomedPeriods = 4;
// How far below the spectrum's highest level its axis reaches, dB.
constexpr double SpectrumDepth = 90;

// The pressure at the bore's input, Pa, over the whole sound, s.
Trace WaveformTrace(const design::PlayedSound& sound);
// The same over ZoomedPeriods periods from the start of the steady part, in ms.
Trace PeriodsTrace(const design::PlayedSound& sound);
// The level of the steady part's spectrum, dB re 20 µPa (of the rms of each component),
// up past the last harmonic the sound reports, with each harmonic marked at its level.
Trace SpectrumTrace(const design::PlayedSound& sound, const design::AmplitudeSpectrum& spectrum);
