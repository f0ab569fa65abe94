// The checks a player's setup must pass before anything is played: what the dialog's ranges
// cannot catch alone.
#pragma once

#include <QString>
#include <design/playing.h>

// Why the setup cannot play a bore whose input has this characteristic impedance (acoustic
// ohms), or empty when it can: a reed blown at or above its closing pressure stays shut, and a
// reed whose flow strength zeta is not below 1 has no single flow for a pressure.
QString SetupRefusal(const design::PlayingSetup& setup, double characteristicImpedance);
