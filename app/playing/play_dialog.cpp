// The Play dialog: its controls, the worker it starts, and what it shows and writes of a sound.
#include "playing/play_dialog.h"

#include "common/write_whole.h"
#include "platform/atomic_save.h"
#include "platform/bring_to_front.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "playing/played_instrument.h"
#include "playing/played_note_text.h"
#include "playing/player_controls.h"
#include "playing/setup_refusal.h"
#include "playing/sound_traces.h"
#include "playing/speaker_output.h"
#include "playing/trace_view.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <design/wav_file.h>

// Carries one sound at a time from a request to the loudspeaker. Open builds the instrument,
// PlayClick reads the controls and starts the job, and Finished receives the outcome, shows it,
// writes it as a WAV and has it played. Instrument and Outcome are the state the buttons follow,
// so EnableButtons runs after they change and after the job starts or ends. Hearing and saving
// both need an Outcome and both read the WAV in Folder, not the samples in memory.
PlayDialog* PlayWindow = nullptr;

namespace {

const QString Title = QStringLiteral("Play");

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default, so the focused one would take Enter; with that off,
    // Enter stays with the single default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

PlayDialog::PlayDialog(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName("PlayWindow");
    setWindowTitle(Title);
    Job = new PlayingJob(this);
    // The cast cuts the fraction off: 0.999 shows 99, and 100 appears only when the job reports 1.
    connect(Job, &PlayingJob::Progressed, this,
            [this](double fraction) { Progress->setValue(static_cast<int>(100 * fraction)); });
    connect(Job, &PlayingJob::Finished, this, &PlayDialog::Finished);
    CreateControls();
    // Connected through its own type, which has the Failed signal, before Output takes ownership
    // of it as a plain SoundOutput.
    auto* speaker = new SpeakerOutput;
    connect(speaker, &SpeakerOutput::Failed, this, [this](const QString& reason) {
        Hearing->setText(reason);
        platform::ShowMessage(this, reason, Title);
    });
    Output.reset(speaker);
    // Needs both Job and the controls, so it comes after they are made.
    EnableButtons();
    resize(980, 720);
}

// Defined here because the header only declares SoundOutput, and unique_ptr needs the complete
// type to delete it.
PlayDialog::~PlayDialog() = default;

void PlayDialog::CreateControls()
{
    Subject = new QLabel(this);
    Subject->setObjectName("Subject");
    Controls = new PlayerControls(this);
    Result = new QLabel(this);
    Result->setObjectName("Result");
    Result->setWordWrap(true);
    // PlayedNoteText answers markup, so the format is stated instead of left for the label to
    // guess.
    Result->setTextFormat(Qt::RichText);
    Result->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Hearing = new QLabel(this);
    Hearing->setObjectName("Hearing");
    Hearing->setWordWrap(true);
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    Progress->setRange(0, 100);

    PlayButton = Button(QStringLiteral("&Play"), "PlayButton", this);
    PlayButton->setDefault(true);
    CancelButton = Button(QStringLiteral("&Cancel"), "CancelButton", this);
    HearButton = Button(QStringLiteral("&Hear again"), "HearButton", this);
    SaveButton = Button(QStringLiteral("&Save WAV..."), "SaveButton", this);
    auto* close = Button(QStringLiteral("Close"), "CloseButton", this);
    connect(PlayButton, &QPushButton::clicked, this, &PlayDialog::PlayClick);
    connect(CancelButton, &QPushButton::clicked, this, &PlayDialog::CancelClick);
    connect(HearButton, &QPushButton::clicked, this, &PlayDialog::HearClick);
    connect(SaveButton, &QPushButton::clicked, this, &PlayDialog::SaveWavClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    Waveform = new TraceView(this);
    Waveform->setObjectName("Waveform");
    Periods = new TraceView(this);
    Periods->setObjectName("Periods");
    Spectrum = new TraceView(this);
    Spectrum->setObjectName("Spectrum");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {PlayButton, CancelButton, HearButton, SaveButton})
        buttons->addWidget(button);
    // The stretch gives the bar the spare width and pushes Close to the right edge.
    buttons->addWidget(Progress, 1);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout;
    top->addWidget(Controls);
    auto* results = new QVBoxLayout;
    results->addWidget(Result, 1);
    results->addWidget(Hearing);
    top->addLayout(results, 1);
    auto* views = new QGridLayout;
    // The waveform spans both columns above the two narrower views.
    views->addWidget(Waveform, 0, 0, 1, 2);
    views->addWidget(Periods, 1, 0);
    views->addWidget(Spectrum, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Subject);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addLayout(views, 1);
}

// Destroys the output held before. The new one must not be null: Open, PlayClick and HearClick use
// Output without testing it.
void PlayDialog::SetSoundOutput(std::unique_ptr<SoundOutput> output)
{
    Output = std::move(output);
}

void PlayDialog::Open(const PlayRequest& request, QWidget* owner)
{
    std::shared_ptr<const PlayedInstrument> instrument;
    try {
        // Built into a local first: if the constructor throws, no member has been touched and an
        // earlier sound is still there to be heard.
        instrument = std::make_shared<const PlayedInstrument>(request);
    } catch (const std::exception& error) {
        platform::ShowMessage(owner,
                              QStringLiteral("%1 cannot be played: %2")
                                  .arg(request.Title.left(1).toUpper() + request.Title.mid(1),
                                       QString::fromUtf8(error.what())),
                              Title);
        return;
    }
    Job->Cancel();
    Output->Stop();
    Instrument = std::move(instrument);
    Subject->setText(
        QStringLiteral("Playing %1 of the circuit as it was when chosen.").arg(request.Title));
    setWindowTitle(QStringLiteral("Play %1").arg(request.Title));
    // Also puts the blowing pressure back to that player's default; the other parameters keep what
    // the user entered.
    Controls->SetPlayer(Instrument->DefaultPlayer());
    ClearSound();
    Result->setText(QStringLiteral("Choose the player and press Play."));
    EnableButtons();
    platform::BringToFront(this);
}

void PlayDialog::OpenFingering(const QString& fingering, QWidget* owner)
{
    // Catches what FingeringRequest throws while looking for the start block. Open reports a
    // failed build itself, so one failure brings one box.
    try {
        Open(FingeringRequest(fingering), owner);
    } catch (const std::exception& error) {
        platform::ShowMessage(owner,
                              QStringLiteral("Fingering %1 cannot be played: %2")
                                  .arg(fingering, QString::fromUtf8(error.what())),
                              Title);
    }
}

void PlayDialog::PlayClick()
{
    // The method is public, so it can be called while its button is disabled; without an
    // instrument or during a job it does nothing.
    if (!Instrument || Job->Busy())
        return;
    design::PlayingSetup setup = Controls->Setup();
    // The controls have no register; it comes from the fingering, or is 0 without one.
    setup.Register = Instrument->Register();
    QString refusal;
    // A setup can be turned down by a returned text or by an exception; both end in the same box,
    // and an empty text lets it through.
    try {
        refusal = SetupRefusal(setup, Instrument->CharacteristicImpedance());
    } catch (const std::exception& error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (!refusal.isEmpty()) {
        platform::ShowMessage(this, refusal, Title);
        return;
    }
    // Reached only with an accepted setup, so a refused one leaves the last sound on show and
    // ready to be heard again.
    Output->Stop();
    ClearSound();
    Result->setText(QStringLiteral("Calculating the bore's response and playing..."));
    Progress->setValue(0);
    Job->Start(Instrument, setup);
    // After Start, so that Busy() already tells of the new job.
    EnableButtons();
}

void PlayDialog::CancelClick()
{
    // Changes nothing in the dialog: the text, the bar and the buttons follow in Finished, when
    // the outcome arrives marked as cancelled.
    Job->Cancel();
}

void PlayDialog::Finished(const PlayOutcome& outcome)
{
    Progress->reset();
    // Frees the controls before a message box may open; Outcome is still empty here, so Hear and
    // Save stay disabled until the second call below.
    EnableButtons();
    if (outcome.Cancelled) {
        Result->setText(QStringLiteral("Cancelled: nothing was played."));
    } else if (!outcome.Failure.isEmpty()) {
        Result->setText(QStringLiteral("Nothing was played."));
        platform::ShowMessage(
            this, QStringLiteral("The sound cannot be made: %1").arg(outcome.Failure), Title);
    } else {
        Outcome = outcome;
        ShowSound();
        // Called again because ShowSound may have kept the Outcome or dropped it.
        EnableButtons();
        // A new sound is played at once; if ShowSound dropped the Outcome, this returns without
        // doing anything.
        HearClick();
    }
    emit PlayingEnded();
}

// One fixed name, so each new sound overwrites the last; the temporary folder is removed along
// with the dialog.
QString PlayDialog::WavPath() const
{
    return Folder.filePath(QStringLiteral("played.wav"));
}

void PlayDialog::ShowSound()
{
    // A reference into Outcome, not to be used once the catch below has reset it.
    const design::PlayedSound& sound = Outcome->Sound;
    // The controls are disabled while the job runs, so the player they name is still the one that
    // played.
    Result->setText(PlayedNoteText(*Outcome, *Instrument, Controls->Setup().Kind));
    Waveform->Show(WaveformTrace(sound));
    Periods->Show(PeriodsTrace(sound));
    Spectrum->Show(SpectrumTrace(sound, Outcome->Spectrum));
    try {
        design::WriteWavFile(WavPath().toStdString(),
                             design::SoundForListening(sound.Pressure, sound.SampleRate),
                             sound.SampleRate);
    } catch (const std::exception& error) {
        // Without a file there is nothing to hear or save, so the Outcome goes and both buttons
        // stay disabled; the text and traces remain on view.
        Outcome.reset();
        platform::ShowMessage(this,
                              QStringLiteral("The sound cannot be kept to be heard and saved: %1")
                                  .arg(QString::fromUtf8(error.what())),
                              Title);
    }
}

// Leaves the old WAV in the folder, where it is out of reach because hearing and saving test
// Outcome first.
void PlayDialog::ClearSound()
{
    Outcome.reset();
    for (TraceView* view : {Waveform, Periods, Spectrum})
        view->Show({});
    Hearing->clear();
}

void PlayDialog::HearClick()
{
    if (!Outcome)
        return;
    const QString unavailable = Output->Unavailable();
    if (!unavailable.isEmpty()) {
        Hearing->setText(unavailable);
        // Once: a machine without an audio device stays without one.
        if (!ToldUnavailable)
            platform::ShowMessage(this, unavailable, Title);
        ToldUnavailable = true;
        return;
    }
    // Set before Play, so that a reason reported through Failed during the call replaces this text
    // and is not overwritten by it.
    Hearing->setText(QStringLiteral("Heard through the audio output."));
    Output->Play(WavPath());
}

void PlayDialog::SaveWavClick()
{
    if (!Outcome)
        return;
    const std::optional<QString> path =
        platform::ChooseFileToSave(this, QStringLiteral("WAV sound (*.wav)|*.wav"),
                                   QDir::current().filePath(QStringLiteral("played.wav")));
    if (!path)
        return;
    // Copies the file that was written for playing, so the saved sound is byte for byte the one
    // heard.
    QFile heard(WavPath());
    if (!heard.open(QIODevice::ReadOnly)) {
        platform::ShowMessage(
            this, QStringLiteral("The sound cannot be read back: %1").arg(heard.errorString()),
            Title);
        return;
    }
    const QByteArray bytes = heard.readAll();
    platform::SaveAtomically(this, *path, [&](QIODevice& device) {
        return WriteWhole(device, bytes.constData(), bytes.size());
    });
}

// After a cancelled run, for example, there is an Instrument but no Outcome and no job: Play and
// the controls are enabled, Cancel, Hear and Save are not.
void PlayDialog::EnableButtons()
{
    const bool busy = Job->Busy();
    PlayButton->setEnabled(Instrument && !busy);
    CancelButton->setEnabled(busy);
    HearButton->setEnabled(Outcome.has_value() && !busy);
    SaveButton->setEnabled(Outcome.has_value() && !busy);
    Controls->setEnabled(!busy);
}
