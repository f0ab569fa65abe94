// The impedance calculation on a worker thread, its progress function and the Cancel flag.
#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <vum/vum.h>

class QWidget;

// Shows a computed curve (the library's curve property); the plot window is above this folder,
// so whoever starts a calculation says how its curve is shown.
using CurveDisplay = std::function<void(VUMHandle curveProperty)>;

// One calculation: its body runs on the worker thread, its completion on the UI thread; it
// releases itself after CalculationDone has returned.
class Tcalculation : public QThread
{
    Q_OBJECT
public:
    VUMHandle ResultProperty = nullptr; // nil until the body has run, and when it failed
    VUMHandle Circuit = nullptr;        // set before the thread starts
    QWidget* MessageOwner = nullptr;    // owns the error box of a failed calculation
    CurveDisplay ShowCurve;             // called with the curve of a successful one
    QString FailureMessage;             // the library's reason when the body failed
    // Released once the library has read the circuit (its first progress report, or the end of
    // the body): from then on the editor may change the elements without touching this job.
    QSemaphore CircuitRead;

    // The worker's body: the library's whole calculation, calling ProgressCallback.
    void Execute();
    // From the thread running Execute: the circuit has been read (the first call counts).
    void SignalCircuitRead();
    // Completion handler, on the UI thread: hides the progress dialog, hands the curve to
    // ShowCurve or shows the library's error text, and marks the job as ended.
    void CalculationDone();

protected:
    void run() override;

private:
    bool CircuitReadSignalled = false; // the body's thread only
};

// The running calculation, or nil; UI thread only.
extern Tcalculation* Calculation;
// Written by the UI thread, read by the worker through ProgressCallback.
extern std::atomic<bool> CancelRequested;

// Registered with the library; hands the position and text to the progress dialog on the UI
// thread and answers whether the calculation may go on. A background calculation's reports
// (see background_progress.h) only answer whether it may go on.
bool ProgressCallback(double fraction, const char* message);
// The bar position of a fraction: percent rounded with halves to even, kept within 0..100.
int ProgressPosition(double fraction);
// The label of a progress report: "Calculating " + message + "...".
QString ProgressLabel(const char* message);
// Validates the simulator's frequency range, starts the worker for circuit and returns once the
// library has read the circuit, so that the result belongs to the circuit as it is now. Error
// boxes belong to messageOwner; a computed curve goes to showCurve on the UI thread.
void StartCalculation(VUMHandle circuit, QWidget* messageOwner, CurveDisplay showCurve);
// For shutdown: asks a running calculation to stop, waits for its worker and discards its
// result, so that nothing it uses is destroyed under it; nothing when none runs.
void CancelAndWaitForCalculation();
