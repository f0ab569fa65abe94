// The impedance calculation on a worker thread, its progress function and the Cancel flag.
#pragma once

#include <QThread>
#include <atomic>
#include <vum/vum.h>

class Tcalculation : public QThread
{
    Q_OBJECT
public:
    VUMHandle ResultProperty = nullptr;
    VUMHandle Circuit = nullptr;
};

// The running calculation, or nil; UI thread only.
extern Tcalculation* Calculation;
// Written by the UI thread, read by the worker through ProgressCallback.
extern std::atomic<bool> CancelRequested;

// Registered with the library; answers whether the calculation may go on.
bool ProgressCallback(double fraction, const char* message);
void StartCalculation(VUMHandle circuit);
// Asks a running calculation to stop and waits for its worker; nothing when none runs.
void CancelAndWaitForCalculation();
