// The library objects that live for the whole run: root object, simulator, main circuit, the
// branch circuits of the last calculation, and the cached frequency range of the simulator.
#pragma once

#include <vector>
#include <vum/vum.h>

extern VUMHandle RootObject;
extern VUMHandle Simulator;
extern VUMHandle MainCircuit;
extern std::vector<VUMHandle> BranchCircuits;
// Copies of the simulator's frequency range, in hertz; written only by ReadFrequencyRange.
extern double CachedLowerLimit, CachedHigherLimit, CachedStep;

void ReadFrequencyRange();
// Opens the context while the main window is created, before anything else uses the library;
// progress is registered with the library before the simulator is created.
void OpenSimulationContext(VUMProgressFunction progress);
// Releases it when the main window is destroyed: circuits, simulator, then the root object.
void CloseSimulationContext();
