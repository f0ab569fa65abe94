// The settings of vum.Simulator: its keywords and the simulator's data properties they stand for.
#pragma once

#include "simulator.h"

#include <pybind11/pybind11.h>

namespace pyvum {

namespace py = pybind11;

// Meaning and Example are for the setting's docstring; the example continues one that starts with
// simulator = vum.Simulator().
struct SimulatorSetting
{
    const char* Keyword;
    const char* Property;
    const char* Meaning;
    const char* Example;
};
inline constexpr SimulatorSetting SimulatorSettings[] = {
    {"fmin", "LowerFrequencyLimit", "the lower frequency limit in Hz, 10 by default",
     ">>> simulator.fmin = 100\n>>> simulator.fmin\n100.0"},
    {"fmax", "HigherFrequencyLimit", "the higher frequency limit in Hz, 1800 by default",
     ">>> simulator.fmax = 1000\n>>> simulator.fmax\n1000.0"},
    {"fstep", "FrequencyStep", "the frequency step in Hz, 2 by default",
     ">>> simulator.fstep = 0.5\n>>> simulator.fstep\n0.5"},
    {"modes", "NumberOfModes",
     "the number of modes, 1 (plane waves) by default; more switches to the multimodal method",
     ">>> simulator.modes = 4\n>>> simulator.modes\n4"},
    {"temperature", "Temperature", "the air temperature in degrees Celsius, 20 by default",
     ">>> simulator.temperature = 25.5\n>>> simulator.temperature\n25.5"},
    {"losses", "Losses", "whether visco-thermal losses are computed, True by default",
     ">>> simulator.losses = False\n>>> simulator.losses\nFalse"},
};

// Raises TypeError for a keyword that is no setting.
void CheckSettingKeywords(const py::dict& values);

// Applies the settings given by keyword, None meaning "keep", in one assignment text so that a
// refusal changes nothing. Raises TypeError for a keyword that is no setting.
void Configure(Simulator& simulator, const py::dict& values);

} // namespace pyvum
