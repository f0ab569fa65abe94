// The circuit the plot last showed, as it was when calculated: what the plot's Play item plays.
#pragma once

#include "playing/play_request.h"

#include <optional>
#include <vum/vum.h>

class QWidget;

extern std::optional<PlayRequest> PlottedCircuit;

// Shows the computed curve in the plot and keeps request as the circuit it shows.
void ShowPlotted(VUMHandle curve, const PlayRequest& request);
// Opens the Play dialog for the plotted circuit; without one, says so in a box owned by owner.
void PlayPlotted(QWidget* owner);
