// The tuning table computed on a worker thread.
#include "fingerings/tuning_calculation.h"

#include "common/background_progress.h"

#include <QThread>
#include <design/document_circuit.h>
#include <design/playing.h>
#include <formats/library_circuit.h>
#include <stdexcept>

// Computes tuning rows on a worker thread, one run at a time, with at most one request waiting. A
// request made during a run replaces the waiting one and raises Stop. When the worker ends,
// WorkerFinished starts the waiting request, or emits Computed if there is none, so a superseded
// result is dropped.
TuningResult ComputeTuning(const format::CircuitDocument& document, bool played)
{
    TuningResult result;
    try {
        const design::DocumentCircuit built(document, format::FindStartBlock(document));
        std::optional<design::PlayedColumn> column;
        if (played) {
            column = design::DefaultPlayedColumn(
                document, design::InputRadius(built.Circuit(), built.References()));
            // The playing reports to a function of its own, not to the library's progress.
            column->Setup.Performance.Progress = [stop = BackgroundStopFlag()](double) {
                return !stop || !stop->load();
            };
        }
        result.Rows = design::TuningTable(built.Simulator(), built.Circuit(), document,
                                          built.Elements(), 0, column);
    } catch (const std::exception& error) {
        // On the worker thread an escaping exception would end the program, so it becomes text.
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
    // The worker uses Stop and Result, which die with this object, so it must have ended first.
    Worker->wait();
    delete Worker;
}

void TuningCalculation::Request(format::CircuitDocument document, bool played)
{
    Next = std::move(document);
    NextPlayed = played;
    if (Worker)
        Stop = true;
    else
        StartNext();
}

void TuningCalculation::StartNext()
{
    // Cleared before the thread starts, or the stop meant for the previous run would also end this
    // one.
    Stop = false;
    // The worker owns its document, so a later Request can fill Next while it runs.
    Worker = QThread::create([this, document = std::move(*Next), played = NextPlayed] {
        const BackgroundProgress progress(Stop);
        Result = ComputeTuning(document, played);
    });
    Next.reset();
    // Queued to this object's thread, the UI thread.
    connect(Worker, &QThread::finished, this, &TuningCalculation::WorkerFinished);
    Worker->start();
}

void TuningCalculation::WorkerFinished()
{
    // The finished signal comes slightly before the thread has fully ended, and deleting a running
    // QThread crashes.
    Worker->wait();
    delete Worker;
    Worker = nullptr;
    if (Next)
        StartNext();
    else
        emit Computed(Result);
}
