// The tuning table computed on a worker thread.
#include "fingerings/tuning_calculation.h"

#include "common/background_progress.h"

#include <QThread>
#include <formats/library_circuit.h>
#include <formats/library_error.h>
#include <stdexcept>

TuningResult ComputeTuning(const format::CircuitDocument& document)
{
    TuningResult result;
    const VUMHandle simulator =
        VUMCreateSimulator("FingeringsWindowTuning", "FrequencyDomain", "MultiModal");
    if (!simulator) {
        result.Failure = QString::fromStdString(format::LibraryError());
        return result;
    }
    try {
        format::ApplyCircuitSettings(simulator, document.Settings);
        const format::CircuitElements elements = format::CreateCircuitElements(simulator, document);
        // A loop in the wires is told when the user calculates; here the rest is enough.
        const VUMHandle circuit = format::AssembleDocumentCircuit(simulator, document, elements,
                                                                  format::FindStartBlock(document),
                                                                  [](const std::string&) {})
                                      .Main;
        result.Rows = design::TuningTable(simulator, circuit, document, elements);
    } catch (const std::exception& error) {
        result.Failure = QString::fromUtf8(error.what());
    }
    VUMDestroySimulator(simulator);
    return result;
}

TuningCalculation::TuningCalculation(QObject* parent) : QObject(parent) {}

TuningCalculation::~TuningCalculation()
{
    if (!Worker)
        return;
    Stop = true;
    Worker->wait();
    delete Worker;
}

void TuningCalculation::Request(format::CircuitDocument document)
{
    Next = std::move(document);
    if (Worker)
        Stop = true;
    else
        StartNext();
}

void TuningCalculation::StartNext()
{
    Stop = false;
    Worker = QThread::create([this, document = std::move(*Next)] {
        const BackgroundProgress progress(Stop);
        Result = ComputeTuning(document);
    });
    Next.reset();
    // Queued to this object's thread, the UI thread.
    connect(Worker, &QThread::finished, this, &TuningCalculation::WorkerFinished);
    Worker->start();
}

void TuningCalculation::WorkerFinished()
{
    Worker->wait();
    delete Worker;
    Worker = nullptr;
    if (Next)
        StartNext();
    else
        emit Computed(Result);
}
