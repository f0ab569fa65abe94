// What the Play dialog says of a played sound: its note, and how far that lies from the
// fingering's target and from the resonance of the bore nearest to it.
#pragma once

#include "playing/played_instrument.h"
#include "playing/playing_job.h"

#include <QString>

// Rich text: a sentence each, the deviations coloured as the Fingerings window colours them.
QString PlayedNoteText(const PlayOutcome& outcome, const PlayedInstrument& instrument,
                       design::Player player);
