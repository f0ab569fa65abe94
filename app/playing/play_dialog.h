// The Play dialog: a fingering or a plotted circuit played by a reed, lips or a jet on a worker
// thread, the note it sounds, its waveform and spectrum, heard through the audio output and
// saved as WAV.
#pragma once

#include "playing/play_request.h"
#include "playing/playing_job.h"

#include <QDialog>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class PlayedInstrument;
class PlayerControls;
class QLabel;
class QProgressBar;
class QPushButton;
class SoundOutput;
class TraceView;

class PlayDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PlayDialog(QWidget* parent = nullptr);
    ~PlayDialog() override;

    // Shows the dialog for the request, the player its fingering table suggests; a sound being
    // made for an earlier one is cancelled. What cannot be played is shown in a box owned by
    // owner, and the dialog stays as it was.
    void Open(const PlayRequest& request, QWidget* owner);
    // The drawn circuit with the fingering of that name.
    void OpenFingering(const QString& fingering, QWidget* owner);

    void PlayClick();
    void CancelClick();
    void HearClick();
    void SaveWavClick();

    // Where the sound is heard; the machine's audio output until replaced.
    void SetSoundOutput(std::unique_ptr<SoundOutput> output);
    bool Busy() const { return Job->Busy(); }
    // The sound last played, once there is one.
    const std::optional<PlayOutcome>& Played() const { return Outcome; }

    PlayerControls* Controls = nullptr;
    QLabel *Subject = nullptr, *Result = nullptr, *Hearing = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton *PlayButton = nullptr, *CancelButton = nullptr, *HearButton = nullptr,
                *SaveButton = nullptr;
    TraceView *Waveform = nullptr, *Periods = nullptr, *Spectrum = nullptr;

signals:
    // The worker has ended: a sound is shown, or it failed or was cancelled.
    void PlayingEnded();

private:
    void CreateControls();
    void Finished(const PlayOutcome& outcome);
    void ShowSound();
    void ClearSound();
    void EnableButtons();
    QString WavPath() const;

    PlayingJob* Job = nullptr;
    std::shared_ptr<const PlayedInstrument> Instrument;
    std::optional<PlayOutcome> Outcome;
    std::unique_ptr<SoundOutput> Output;
    QTemporaryDir Folder; // holds the sound as heard and saved
    bool ToldUnavailable = false;
};

extern PlayDialog* PlayWindow;
