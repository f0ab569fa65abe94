// The synthesis of a sound on a worker thread.
#include "playing/playing_job.h"

#include "common/background_progress.h"

#include <QThread>
#include <cmath>
#include <limits>

namespace {

constexpr double SampleRate = 44100;

double NearestResonance(const design::BoreResponse& bore, double frequency, bool minima)
{
    const format::ResonanceKind kind =
        minima ? format::ResonanceKind::Minimum : format::ResonanceKind::Peak;
    double nearest = std::numeric_limits<double>::quiet_NaN();
    double distance = std::numeric_limits<double>::infinity(); // in octaves
    if (!std::isfinite(frequency))
        return nearest;
    for (const format::Resonance& resonance : design::BoreResonances(bore, minima)) {
        const double away = std::abs(std::log2(resonance.Frequency / frequency));
        if (resonance.Kind == kind && away < distance) {
            nearest = resonance.Frequency;
            distance = away;
        }
    }
    return nearest;
}

// The sound of the instrument as the setup plays it; stop set stops it.
PlayOutcome PlayInstrument(const PlayedInstrument& instrument, const design::PlayingSetup& setup,
                           const std::atomic<bool>& stop,
                           const std::function<void(double)>& progress)
{
    PlayOutcome outcome;
    try {
        // The library's progress reports of this thread only answer whether to go on.
        const BackgroundProgress background(stop);
        const design::BoreResponse bore = design::CalculateBoreResponse(
            instrument.Circuit().Simulator(), instrument.Circuit().Circuit(),
            instrument.InputRadius(), SampleRate);
        design::PlayingSetup played = setup;
        played.SampleRate = SampleRate;
        played.Performance.Progress = [&](double fraction) {
            progress(fraction);
            return !stop;
        };
        outcome.Sound = design::PlayBore(bore, played);
        outcome.Spectrum = design::SpectrumOf(outcome.Sound.Pressure, outcome.Sound.SteadyBegin,
                                              outcome.Sound.SteadyEnd, outcome.Sound.SampleRate);
        outcome.NearestResonance =
            NearestResonance(bore, outcome.Sound.Frequency, setup.Kind == design::Player::Jet);
    } catch (const std::exception& error) {
        outcome.Failure = QString::fromUtf8(error.what());
    }
    return outcome;
}

} // namespace

PlayingJob::PlayingJob(QObject* parent) : QObject(parent) {}

PlayingJob::~PlayingJob()
{
    if (!Worker)
        return;
    Stop = true;
    Worker->wait();
    delete Worker;
}

void PlayingJob::Start(std::shared_ptr<const PlayedInstrument> instrument,
                       design::PlayingSetup setup)
{
    if (Worker)
        return;
    Stop = false;
    Instrument = std::move(instrument);
    Worker = QThread::create([this, setup = std::move(setup)] {
        Outcome = PlayInstrument(*Instrument, setup, Stop,
                                 [this](double fraction) { emit Progressed(fraction); });
    });
    // Queued to this object's thread, the UI thread.
    connect(Worker, &QThread::finished, this, &PlayingJob::WorkerFinished);
    Worker->start();
}

void PlayingJob::Cancel()
{
    Stop = true;
}

void PlayingJob::WorkerFinished()
{
    Worker->wait();
    delete Worker;
    Worker = nullptr;
    Instrument.reset();
    PlayOutcome outcome = std::move(Outcome);
    Outcome = {};
    // A Cancel after the worker's last step still drops what it gave; a stop that came while
    // the library calculated ends there as a failure of its own.
    if (Stop) {
        outcome = {};
        outcome.Cancelled = true;
    }
    emit Finished(outcome);
}
