// An optimisation of the circuit's design on a worker thread, in circuits of its own, so that
// the dialog watching it stays responsive; Cancel stops it after the evaluation under way.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <design/optimiser.h>
#include <formats/circuit_file.h>
#include <mutex>
#include <optional>
#include <string>

class QThread;

struct OptimisationOutcome
{
    std::optional<design::OptimisationResult> Result; // when it ran to its end
    QString Failure;        // the reason it could not run; empty otherwise
    bool Cancelled = false; // stopped by Cancel: nothing of it counts
    int Evaluations = 0;    // the last progress reported
};

class OptimisationRun : public QObject
{
    Q_OBJECT
public:
    explicit OptimisationRun(QObject* parent);
    // Stops a running optimisation and waits for it: the library must outlive nothing of it.
    ~OptimisationRun() override;

    // Optimises document from the block named start; only when none runs.
    void Start(format::CircuitDocument document, std::string start,
               design::OptimisationSettings settings);
    // Asks the running optimisation to stop; its outcome is cancelled.
    void Cancel();
    bool Busy() const { return Worker != nullptr; }

signals:
    // On the UI thread, with the latest report; reports that come faster than the UI takes
    // them are folded into the next.
    void Progressed(const design::OptimisationProgress& progress);
    // On the UI thread, once the worker has ended.
    void Finished(const OptimisationOutcome& outcome);

private:
    // On the worker thread, after every evaluation; answers whether to go on.
    bool Report(const design::OptimisationProgress& progress);
    void ShowLatest();
    void WorkerFinished();

    QThread* Worker = nullptr;
    std::atomic<bool> Stop{false};
    OptimisationOutcome Outcome; // written by the worker, read once it has finished
    std::mutex LatestLock;       // guards Latest and LatestPosted
    design::OptimisationProgress Latest;
    bool LatestPosted = false;
};
