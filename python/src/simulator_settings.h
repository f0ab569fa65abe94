// The settings of vum.Simulator: its keywords and the simulator's data properties they stand for.
#pragma once

#include "simulator.h"

#include <pybind11/pybind11.h>

namespace pyvum {

namespace py = pybind11;

struct SimulatorSetting
{
    const char* Keyword;
    const char* Property;
};
inline constexpr SimulatorSetting SimulatorSettings[] = {
    {"fmin", "LowerFrequencyLimit"}, {"fmax", "HigherFrequencyLimit"}, {"fstep", "FrequencyStep"},
    {"modes", "NumberOfModes"},      {"temperature", "Temperature"},   {"losses", "Losses"},
};

// Raises TypeError for a keyword that is no setting.
void CheckSettingKeywords(const py::dict& values);

// Applies the settings given by keyword, None meaning "keep", in one assignment text so that a
// refusal changes nothing. Raises TypeError for a keyword that is no setting.
void Configure(Simulator& simulator, const py::dict& values);

} // namespace pyvum
