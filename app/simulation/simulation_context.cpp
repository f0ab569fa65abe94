// Opening and releasing the simulation context, and reading the simulator's frequency range.
#include "simulation/simulation_context.h"

VUMHandle RootObject = nullptr;
VUMHandle Simulator = nullptr;
VUMHandle MainCircuit = nullptr;
std::vector<VUMHandle> BranchCircuits;
double CachedLowerLimit = 0, CachedHigherLimit = 0, CachedStep = 0;

void ReadFrequencyRange() {}

void OpenSimulationContext() {}

void CloseSimulationContext() {}
