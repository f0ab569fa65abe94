// The impedance calculation job.
#include "simulation/calculation.h"

#include "editor/form1.h"

Tcalculation* Calculation = nullptr;
std::atomic<bool> CancelRequested{false};

bool ProgressCallback(double, const char*)
{
    return !CancelRequested;
}

void StartCalculation(VUMHandle) {}

void CancelAndWaitForCalculation() {}

void TForm1::CalcImpedanceClick() {}
