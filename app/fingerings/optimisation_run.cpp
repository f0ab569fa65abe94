// The optimisation on a worker thread.
#include "fingerings/optimisation_run.h"

#include "common/background_progress.h"

#include <QThread>
#include <exception>

// Runs one optimisation at a time on a worker thread and brings progress and outcome back to this
// object's thread through queued calls. The worker and the UI share Stop, which is atomic, and
// Latest, which needs the lock. Outcome has no lock: the worker writes it while it runs, and
// WorkerFinished reads it after waiting for the thread to end.
OptimisationRun::OptimisationRun(QObject* parent) : QObject(parent) {}

OptimisationRun::~OptimisationRun()
{
    if (!Worker)
        return;
    Stop = true;
    Worker->wait();
    delete Worker;
}

void OptimisationRun::Start(format::CircuitDocument document, std::string start,
                            design::OptimisationSettings settings)
{
    if (Worker)
        return;
    // A Stop left over from a cancelled run would end the new one at its first report.
    Stop = false;
    Outcome = OptimisationOutcome{};
    Latest = design::OptimisationProgress{};
    Worker =
        QThread::create([this, document = std::move(document), start = std::move(start), settings] {
            // The tuning tables before and after report progress too: they stop on Cancel as well,
            // and never reach the progress dialog of the editor's calculation.
            const BackgroundProgress background(Stop);
            // An exception that left the thread's function would end the program, so it becomes
            // the Failure text.
            try {
                Outcome.Result =
                    design::Optimise(document, start, settings,
                                     [this](const design::OptimisationProgress& progress) {
                                         return Report(progress);
                                     });
            } catch (const std::exception& error) {
                Outcome.Failure = QString::fromUtf8(error.what());
            }
        });
    // Queued to this object's thread, the UI thread.
    connect(Worker, &QThread::finished, this, &OptimisationRun::WorkerFinished);
    Worker->start();
}

void OptimisationRun::Cancel()
{
    if (Worker)
        Stop = true;
}

bool OptimisationRun::Report(const design::OptimisationProgress& progress)
{
    const std::lock_guard<std::mutex> lock(LatestLock);
    Latest = progress;
    // One call at most is pending: three reports before the UI gets to it give a single Progressed
    // with the third.
    if (!LatestPosted) {
        LatestPosted = true;
        QMetaObject::invokeMethod(this, &OptimisationRun::ShowLatest, Qt::QueuedConnection);
    }
    return !Stop;
}

void OptimisationRun::ShowLatest()
{
    design::OptimisationProgress latest;
    {
        const std::lock_guard<std::mutex> lock(LatestLock);
        latest = Latest;
        LatestPosted = false;
    }
    // The queued call may arrive after Cancel or after the worker is gone; it is then dropped.
    if (Worker && !Stop)
        emit Progressed(latest);
}

void OptimisationRun::WorkerFinished()
{
    // The finished signal is sent just before the thread ends, so it must be waited for before the
    // delete.
    Worker->wait();
    delete Worker;
    // Cleared before Finished is emitted, so that its receivers find Busy false.
    Worker = nullptr;
    Outcome.Cancelled = Stop;
    {
        const std::lock_guard<std::mutex> lock(LatestLock);
        Outcome.Evaluations = Latest.Evaluations;
    }
    if (Outcome.Cancelled) {
        Outcome.Result.reset();
        Outcome.Failure.clear();
    }
    emit Finished(Outcome);
}
