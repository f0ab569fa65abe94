// The tuning table computed on a worker thread.
#include "fingerings/tuning_calculation.h"

#include "common/background_progress.h"

#include <QThread>
#include <design/document_circuit.h>
#include <formats/library_circuit.h>
#include <stdexcept>

TuningResult ComputeTuning(const format::CircuitDocument& document)
{
    TuningResult result;
    try {
        const design::DocumentCircuit built(document, format::FindStartBlock(document));
        result.Rows =
            design::TuningTable(built.Simulator(), built.Circuit(), document, built.Elements());
    } catch (const std::exception& error) {
        result.Failure = QString::fromUtf8(error.what());
    }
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
