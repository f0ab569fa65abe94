// One sound synthesised on a worker thread: the bore's response from the library, the player
// coupled to it, the note read and the spectrum of its steady part. Cancel stops the work; the
// window never waits for it.
#pragma once

#include "playing/played_instrument.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <design/playing.h>
#include <design/sound_spectrum.h>
#include <memory>

class QThread;

struct PlayOutcome
{
    design::PlayedSound Sound;
    design::AmplitudeSpectrum Spectrum; // of the steady part
    // The extremum of |Z| of the player's kind (a minimum for a jet, else a peak) nearest the
    // note, Hz; NaN without a note or without such an extremum.
    double NearestResonance = 0;
    QString Failure; // why there is no sound; empty when there is one
    bool Cancelled = false;
};

class PlayingJob : public QObject
{
    Q_OBJECT
public:
    explicit PlayingJob(QObject* parent);
    // Stops a running worker and waits for it: the library must outlive nothing of it.
    ~PlayingJob() override;

    // Starts the worker; nothing while one runs.
    void Start(std::shared_ptr<const PlayedInstrument> instrument, design::PlayingSetup setup);
    // Stops the worker; what it would have given is dropped, and Finished says Cancelled.
    void Cancel();
    bool Busy() const { return Worker != nullptr; }

signals:
    // From the worker, queued to the UI thread: the share of the playing done.
    void Progressed(double fraction);
    // On the UI thread, once the worker has ended.
    void Finished(const PlayOutcome& outcome);

private:
    void WorkerFinished();

    QThread* Worker = nullptr;
    std::shared_ptr<const PlayedInstrument> Instrument; // kept until the worker has ended
    std::atomic<bool> Stop{false};
    PlayOutcome Outcome; // written by the worker, read once it has ended
};
