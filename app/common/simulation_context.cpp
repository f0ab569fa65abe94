// Opening and releasing the simulation context, and reading the simulator's frequency range.
#include "common/simulation_context.h"

// Creates the library objects in the order they depend on each other and keeps their handles in
// globals that the rest of the program shares. Opening registers the progress callback, creates
// the simulator, caches its frequency range and then creates the main circuit. Closing destroys
// the circuits while the simulator they are passed with still exists, then the simulator, then the
// root.
VUMHandle RootObject = nullptr;
VUMHandle Simulator = nullptr;
VUMHandle MainCircuit = nullptr;
std::vector<VUMHandle> BranchCircuits;
double CachedLowerLimit = 0, CachedHigherLimit = 0, CachedStep = 0;

namespace {
double ReadSimulatorDouble(const char* name)
{
    return VUMGetDouble(VUMGetValue(VUMFindDataProperty(Simulator, name, nullptr)));
}
} // namespace

void ReadFrequencyRange()
{
    CachedLowerLimit = ReadSimulatorDouble("LowerFrequencyLimit");
    CachedHigherLimit = ReadSimulatorDouble("HigherFrequencyLimit");
    CachedStep = ReadSimulatorDouble("FrequencyStep");
}

void OpenSimulationContext(VUMProgressFunction progress)
{
    RootObject = VUMRootObject();
    VUMSetProgressFunction(progress);
    Simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
    ReadFrequencyRange();
    MainCircuit = VUMCreateCircuit(Simulator, "MainCircuit");
    BranchCircuits.clear();
}

void CloseSimulationContext()
{
    VUMDestroyCircuit(Simulator, MainCircuit);
    for (VUMHandle circuit : BranchCircuits)
        VUMDestroyCircuit(Simulator, circuit);
    BranchCircuits.clear();
    VUMDestroySimulator(Simulator);
    VUMRootDestroy();
    // The cached limits and step are not reset here; they keep the values last read.
    RootObject = Simulator = MainCircuit = nullptr;
}
