// The impedance calculation job: the range check, the worker, its progress and its completion.
#include "simulation/calculation.h"

#include "common/background_progress.h"
#include "common/library_text.h"
#include "common/simulation_context.h"
#include "platform/message_box.h"
#include "simulation/progress_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <cmath>

Tcalculation* Calculation = nullptr;
std::atomic<bool> CancelRequested{false};

void Tcalculation::run()
{
    Execute();
}

namespace {
// The job whose body runs on this thread, for the progress function the library calls.
thread_local Tcalculation* RunningHere = nullptr;
} // namespace

void Tcalculation::Execute()
{
    RunningHere = this;
    ResultProperty = VUMInputImpedance(Circuit);
    RunningHere = nullptr;
    // The library keeps each thread's failure apart: the UI thread is handed this one.
    if (!ResultProperty)
        FailureMessage = LibraryText(VUMGetLastErrorMessage());
    SignalCircuitRead(); // refused before any report
}

void Tcalculation::SignalCircuitRead()
{
    if (CircuitReadSignalled)
        return;
    CircuitReadSignalled = true;
    CircuitRead.release();
}

void Tcalculation::CalculationDone()
{
    ProgressDialog->hide();
    if (!ResultProperty)
        platform::ShowMessage(MessageOwner, FailureMessage, "Error when calculating impedance");
    else
        ShowCurve(ResultProperty);
    Calculation = nullptr;
}

int ProgressPosition(double fraction)
{
    const double percent = std::nearbyint(fraction * 100); // halves to even
    if (!(percent > 0))
        return 0;
    return percent < 100 ? int(percent) : 100;
}

QString ProgressLabel(const char* message)
{
    return "Calculating " + LibraryText(message) + "...";
}

bool ProgressCallback(double fraction, const char* message)
{
    if (const std::atomic<bool>* stop = BackgroundStopFlag())
        return !*stop;
    // Runs on the worker: the dialog is only reached through its event queue.
    if (RunningHere)
        RunningHere->SignalCircuitRead();
    const int position = ProgressPosition(fraction);
    const QString label = ProgressLabel(message);
    if (TProgressDialog* dialog = ProgressDialog)
        QMetaObject::invokeMethod(
            dialog,
            [dialog, position, label] {
                dialog->ProgressBar1->setValue(position);
                dialog->SetProgressText(label);
            },
            Qt::QueuedConnection);
    return !CancelRequested;
}

void StartCalculation(VUMHandle circuit, QWidget* messageOwner, CurveDisplay showCurve)
{
    if (Calculation)
        return;
    ReadFrequencyRange();
    // Written as negations so that a limit that is not a number is refused too.
    if (!(CachedHigherLimit > CachedLowerLimit)) {
        ProgressDialog->hide();
        platform::ShowMessage(messageOwner,
                              "The maximum frequency must be higher than the lower frequency "
                              "limit.",
                              "Invalid frequency range");
        return;
    }
    if (!(CachedStep > 0)) {
        ProgressDialog->hide();
        platform::ShowMessage(messageOwner, "f_step must be greater than 0.",
                              "Invalid frequency range");
        return;
    }
    auto* calculation = new Tcalculation;
    calculation->Circuit = circuit;
    calculation->MessageOwner = messageOwner;
    calculation->ShowCurve = std::move(showCurve);
    // The completion is queued to the UI thread; a calculation discarded at shutdown has been
    // deleted by then and its completion does nothing.
    QObject::connect(
        calculation, &QThread::finished, QCoreApplication::instance(),
        [job = QPointer<Tcalculation>(calculation)] {
            if (!job)
                return;
            job->CalculationDone();
            if (!job)
                return; // shut down while the error box was open
            job->wait();
            delete job.data();
        },
        Qt::QueuedConnection);
    Calculation = calculation;
    calculation->start();
    calculation->CircuitRead.acquire();
}

void CancelAndWaitForCalculation()
{
    if (!Calculation)
        return;
    Tcalculation* calculation = Calculation;
    CancelRequested = true;
    calculation->wait();
    Calculation = nullptr;
    delete calculation;
    if (ProgressDialog)
        ProgressDialog->hide();
}
