// The Play dialog: a short play of a small cylinder sounds near its first peak and is drawn,
// heard and saved; Cancel leaves no sound; parameters that cannot play are refused before
// anything runs; a machine without audio is told so; and the Fingerings window and the plot
// open it for what they show.
#include "editor/document.h"
#include "editor/main_window.h"
#include "editor/undo_history.h"
#include "fingerings/fingerings_window.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "playing/play_dialog.h"
#include "playing/player_controls.h"
#include "playing/plotted_circuit.h"
#include "playing/sound_output.h"
#include "playing/speaker_output.h"
#include "playing/trace_view.h"
#include "plot/plot_menu.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <cmath>
#include <design/wav_file.h>
#include <formats/resonances.h>

namespace {

// Drives the Play dialog through its own controls, with an audio output that only records file
// paths, and compares the computed sound with a resonance calculated separately by the library. A
// request is opened directly or through the Fingerings window or the plot menu. Where a sound is
// wanted, the test then sets a length, clicks Play and waits for PlayingEnded, because the playing
// goes on after the click returns. Only then are the sound, the traces, the messages and the
// recorded paths read. Refusals are checked right after the click instead.
const QString Clarinet = QStringLiteral(KALVORI_EXAMPLES "/clarinet-fingerings.kalvori");
const QString Flute = QStringLiteral(KALVORI_EXAMPLES "/flute-fingerings.kalvori");

// Records what would have been heard.
class RecordedOutput : public SoundOutput
{
public:
    // The list is held by reference, so the fixture can still read the paths after the dialog has
    // taken ownership of this object. The list must outlive it.
    RecordedOutput(QString unavailable, std::vector<QString>& heard)
        : unavailable(std::move(unavailable)), heard(heard)
    {
    }
    // An empty text means that sound can be heard; otherwise the text is the reason the dialog
    // shows.
    QString Unavailable() const override { return unavailable; }
    void Play(const QString& wavFile) override { heard.push_back(wavFile); }
    void Stop() override {}

private:
    QString unavailable;
    std::vector<QString>& heard;
};

// A lossy cylinder 30 cm long, 0.75 cm in radius, open at its unflanged end.
PlayRequest Cylinder()
{
    PlayRequest request;
    request.Document.Blocks = {
        {"Tube", "Cylinder", 50, 50, {{"length", "30"}, {"radius", "0.75"}}},
        {"End", "TerminationModel", 200, 50, {{"termination", "Unflanged"}}}};
    request.Document.Wires = {{"Tube", 0, "End", 0}};
    request.Start = "Tube";
    request.Title = QStringLiteral("the cylinder");
    return request;
}

// The cylinder's first peak of |Z|, from the library's curve on a fine grid around it.
double FirstPeakOfCylinder()
{
    // A tube driven at a closed end resonates near c/4L: about 345 / 1.2 = 288 Hz for 30 cm,
    // slightly less with the open end's correction. The range of 150 to 450 Hz therefore holds the
    // first peak but not the next, which lies about three times as high.
    const VUMHandle simulator = VUMCreateSimulator("Reference", "FrequencyDomain", "MultiModal");
    const VUMHandle tube = VUMCreateElement(simulator, "Tube", "Cylinder");
    const VUMHandle end = VUMCreateElement(simulator, "End", "TerminationModel");
    EXPECT_NE(VUMSetParameter(simulator, "Tube.length = 30; Tube.radius = 0.75; "
                                         "End.termination = Unflanged; LowerFrequencyLimit = 150; "
                                         "HigherFrequencyLimit = 450; FrequencyStep = 0.5"),
              nullptr);
    const VUMHandle circuit = VUMCreateCircuit(simulator, "Main");
    VUMAppendReference(circuit, tube);
    VUMAppendReference(circuit, end);
    const VUMHandle value = VUMGetValue(VUMInputImpedance(circuit));
    std::vector<double> frequencies;
    std::vector<std::complex<double>> impedances;
    for (int i = 0; i < VUMGetLength(value); ++i) {
        const VUMTriple point = VUMGetTriple(value, i);
        frequencies.push_back(point.frequency);
        impedances.emplace_back(point.re, point.im);
    }
    // The points have been copied into the vectors by now, so nothing below needs the simulator's
    // handles.
    VUMDestroySimulator(simulator);
    const std::vector<format::Resonance> peaks = format::FindResonances(frequencies, impedances);
    // With no peak found, NAN makes the comparisons against it fail instead of passing by chance.
    return peaks.empty() ? NAN : peaks.front().Frequency;
}

// Signed distance in hundredths of a semitone, negative when the frequency lies below the
// reference. Both arguments must be positive. For example, 270.5 Hz against 280 Hz is about -60.
double Cents(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

// The shortest sound the dialog plays, which keeps the suite fast.
const double Shortest = 0.25;

// Gives each test the dialog with a recording output whose empty reason means a device is present.
// A test that needs another output replaces it before opening a request.
class PlayDialogTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        PlayWindow->SetSoundOutput(std::make_unique<RecordedOutput>(QString(), Heard));
    }
    // Plays what the dialog holds for that long; false when the worker did not end.
    static bool PlayFor(double seconds)
    {
        PlayWindow->Controls->Seconds->setValue(seconds);
        // The spy is connected before the click so that it sees the whole play. wait() runs the
        // event loop until a new emission arrives, and returns false if the limit passes first.
        QSignalSpy ended(PlayWindow, &PlayDialog::PlayingEnded);
        PlayWindow->PlayButton->click();
        return ended.wait(EventWaitLimit);
    }
    // Call this only after a play that left a sound, since Played() is dereferenced directly.
    // Another play replaces or drops the sound, so don't keep the reference across one.
    static const design::PlayedSound& Sound() { return PlayWindow->Played()->Sound; }

    // Paths of the files handed to the output, in the order they were played.
    std::vector<QString> Heard;
};

TEST_F(PlayDialogTest, AShortPlayOfACylinderSoundsNearItsFirstPeakAndIsDrawnAndHeard)
{
    PlayWindow->Open(Cylinder(), nullptr);
    ASSERT_TRUE(PlayFor(Shortest));
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
    ASSERT_TRUE(PlayWindow->Played());
    const double peak = FirstPeakOfCylinder();
    const double played = Sound().Frequency;
    // A reed plays somewhat below the peak (its own flow acts as a volume at the input).
    EXPECT_LT(Cents(played, peak), 5);
    // 60 cents is about 3.4 % in frequency, so a sound on another resonance of the tube would fall
    // far outside these bounds.
    EXPECT_GT(Cents(played, peak), -60);
    // The tolerance is a tenth of the 0.5 Hz grid step on which the reference curve was sampled.
    EXPECT_NEAR(PlayWindow->Played()->NearestResonance, peak, 0.05);
    EXPECT_TRUE(PlayWindow->Result->text().contains(QString::number(played, 'f', 2)))
        << PlayWindow->Result->text().toStdString();

    EXPECT_EQ(PlayWindow->Waveform->Shown().Y, Sound().Pressure) << "the whole sound";
    const Trace& periods = PlayWindow->Periods->Shown();
    ASSERT_FALSE(periods.X.empty());
    // Four periods last 4 / f seconds, or 4000 / f milliseconds: at 275 Hz about 14.5 ms.
    EXPECT_NEAR(periods.X.back() - periods.X.front(), 4000 / played, 0.1) << "four periods, ms";
    // SteadyBegin is a sample index, turned into milliseconds here. The periods drawn must come
    // from the steady part and not from the attack; the small margin absorbs rounding.
    EXPECT_GE(periods.X.front(), 1000 * Sound().SteadyBegin / Sound().SampleRate - 1e-9);
    const Trace& spectrum = PlayWindow->Spectrum->Shown();
    ASSERT_EQ(spectrum.Marks.size(), Sound().Harmonics.size());
    // The index starts at zero, so mark 0 belongs to the fundamental and mark h to harmonic h + 1.
    for (std::size_t h = 0; h < spectrum.Marks.size(); ++h)
        EXPECT_NEAR(spectrum.Marks[h].X, (h + 1) * played, 1e-9) << h;
    const auto loudest = std::max_element(spectrum.Y.begin(), spectrum.Y.end());
    EXPECT_NEAR(spectrum.X[static_cast<std::size_t>(loudest - spectrum.Y.begin())], played,
                0.02 * played)
        << "a reed on a cylinder sounds its fundamental loudest";

    // One play hands over exactly one file, and that file must still exist once the playing has
    // ended.
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_TRUE(QFileInfo(Heard.front()).isFile());
    EXPECT_TRUE(PlayWindow->SaveButton->isEnabled());
}

TEST_F(PlayDialogTest, SaveWavWritesTheSoundFadedAndScaledBelowFullScale)
{
    PlayWindow->Open(Cylinder(), nullptr);
    ASSERT_TRUE(PlayFor(Shortest));
    QTemporaryDir folder;
    const QString path = folder.filePath("cylinder.wav");
    // The replaced chooser answers with the temporary path at once, so no file dialog waits for a
    // user. The former chooser goes back right after the click, before any check can end the test.
    const platform::SaveFileChooser previous = platform::SetSaveFileChooser(
        [&](QWidget*, const QString&, const QString&) { return std::optional<QString>(path); });
    PlayWindow->SaveWavClick();
    platform::SetSaveFileChooser(previous);
    EXPECT_TRUE(Messages.empty());
    double rate = 0;
    const std::vector<double> samples = design::ReadWavFile(path.toStdString(), &rate);
    EXPECT_EQ(rate, Sound().SampleRate);
    // Fading changes the size of samples but not their number, so the file is as long as the
    // computed sound. The values themselves differ from Pressure because of the fade and the
    // scaling.
    EXPECT_EQ(samples.size(), Sound().Pressure.size());
    double largest = 0;
    for (double sample : samples)
        largest = std::max(largest, std::abs(sample));
    EXPECT_NEAR(largest, 0.9, 1e-3) << "scaled to 90 % of full scale, never clipped";
    EXPECT_NEAR(samples.front(), 0, 1e-4) << "faded in";
    EXPECT_NEAR(samples.back(), 0, 1e-4) << "faded out";
}

TEST_F(PlayDialogTest, CancelStopsThePlayingAndLeavesNoSound)
{
    // A complete play comes first so that there is an earlier sound for the cancelled one to
    // remove.
    PlayWindow->Open(Cylinder(), nullptr);
    ASSERT_TRUE(PlayFor(Shortest));
    // A minute of sound, cancelled as soon as the playing reports.
    PlayWindow->Controls->Seconds->setValue(60);
    QSignalSpy ended(PlayWindow, &PlayDialog::PlayingEnded);
    double reached = 0;
    // Cancel is clicked from within the progress report, which proves that the playing had really
    // started. The bar counts in percent, so the value is divided by 100 to give a fraction.
    QObject::connect(PlayWindow->Progress, &QProgressBar::valueChanged, PlayWindow, [&](int value) {
        reached = std::max(reached, value / 100.0);
        PlayWindow->CancelButton->click();
    });
    PlayWindow->PlayButton->click();
    // The click has returned but the end has not been handled yet, so the two buttons must already
    // have changed roles.
    EXPECT_FALSE(PlayWindow->PlayButton->isEnabled());
    EXPECT_TRUE(PlayWindow->CancelButton->isEnabled());
    ASSERT_TRUE(ended.wait(EventWaitLimit));
    EXPECT_FALSE(PlayWindow->Played()) << "the earlier sound is gone too";
    EXPECT_FALSE(PlayWindow->Busy());
    // The largest fraction reported stays under one half, which shows that the minute of sound was
    // abandoned and not played out.
    EXPECT_LT(reached, 0.5);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(PlayWindow->Result->text().contains("Cancelled"));
    EXPECT_TRUE(PlayWindow->Waveform->Shown().X.empty());
    EXPECT_TRUE(PlayWindow->PlayButton->isEnabled());
    EXPECT_FALSE(PlayWindow->SaveButton->isEnabled());
}

// One set of reed parameters that must be refused, with a fragment of the message expected.
struct BadReed
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // The two pressures are in pascals and the opening is in millimetres, as the dialog's controls
    // take them.
    double pressure, closingPressure, openingMm;
    const char* says;
};

// Adds only the parameter interface, because PlayDialogTest already brings in the test base class
// and TestWithParam would bring in a second one.
class BadParametersTest : public PlayDialogTest, public ::testing::WithParamInterface<BadReed>
{
};

TEST_P(BadParametersTest, AreRefusedWithAMessageAndNothingIsPlayed)
{
    PlayWindow->Open(Cylinder(), nullptr);
    PlayerControls& controls = *PlayWindow->Controls;
    // A spin box clamps what it is given, so the values of a case must lie within the ranges of
    // these controls for the intended refusal to be reached.
    controls.ClosingPressure->setValue(GetParam().closingPressure);
    controls.ReedOpening->setValue(GetParam().openingMm);
    controls.Pressure->setValue(GetParam().pressure);
    QSignalSpy ended(PlayWindow, &PlayDialog::PlayingEnded);
    PlayWindow->PlayButton->click();
    // Checked straight after the click: the refusal comes before any worker is started.
    EXPECT_FALSE(PlayWindow->Busy());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages.front().text.contains(GetParam().says))
        << Messages.front().text.toStdString();
    EXPECT_EQ(Messages.front().owner, PlayWindow);
    // Delivers signals that may still be queued, so a late PlayingEnded would be counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(PlayWindow->Played());
    EXPECT_TRUE(Heard.empty());
}

// zeta = Zc w H sqrt(2/(rho p_M)) with Zc = rho c/S of the 0.75 cm bore, about 2.3 MOhm: a
// 3 mm opening shut by 200 Pa gives about 7.
INSTANTIATE_TEST_SUITE_P(
    Reed, BadParametersTest,
    ::testing::Values(BadReed{"AtTheClosingPressure", 3200, 3200, 0.4, "shuts the reed"},
                      BadReed{"AboveTheClosingPressure", 5000, 3200, 0.4, "shuts the reed"},
                      BadReed{"FlowTooStrong", 100, 200, 3, "zeta"}),
    [](const ::testing::TestParamInfo<BadReed>& info) { return info.param.what; });

TEST_F(PlayDialogTest, WithoutAnAudioDeviceItSaysSoOnceAndStillShowsAndSavesTheSound)
{
    const QString reason = QStringLiteral("no audio output device here");
    // Replaces the fixture's output with one that reports a reason, before anything is played.
    PlayWindow->SetSoundOutput(std::make_unique<RecordedOutput>(reason, Heard));
    PlayWindow->Open(Cylinder(), nullptr);
    ASSERT_TRUE(PlayFor(Shortest));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages.front().text, reason);
    EXPECT_EQ(PlayWindow->Hearing->text(), reason);
    EXPECT_TRUE(Heard.empty());
    EXPECT_FALSE(PlayWindow->Waveform->Shown().Y.empty());
    EXPECT_TRUE(PlayWindow->SaveButton->isEnabled());
    // A second play and then an explicit wish to hear the sound both meet the missing device
    // again. The message count must stay at one, while the label keeps giving the reason.
    ASSERT_TRUE(PlayFor(Shortest));
    PlayWindow->HearClick();
    EXPECT_EQ(Messages.size(), 1u) << "told once";
    EXPECT_EQ(PlayWindow->Hearing->text(), reason);
}

TEST_F(PlayDialogTest, TheMachinesAudioOutputIsUsedOrItsAbsenceTold)
{
    // The real output: where there is no device (as offscreen on a build machine) the dialog
    // says so; where there is one it plays. Either way nothing hangs or crashes.
    PlayWindow->SetSoundOutput(std::make_unique<SpeakerOutput>());
    // A separate instance is asked first, so the expected branch follows the machine on which the
    // test runs.
    const QString unavailable = SpeakerOutput().Unavailable();
    PlayWindow->Open(Cylinder(), nullptr);
    ASSERT_TRUE(PlayFor(Shortest));
    if (unavailable.isEmpty()) {
        EXPECT_TRUE(Messages.empty());
    } else {
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages.front().text, unavailable);
        EXPECT_TRUE(unavailable.contains("no audio output device"));
    }
    EXPECT_TRUE(PlayWindow->Played());
}

// Opens an example document and selects its fingerings by name, so that playing starts from the
// Fingerings window or the plot.
class FingeringsPlayTest : public PlayDialogTest
{
protected:
    // A failed assertion in this helper leaves only the helper. The failure is recorded, but the
    // calling test goes on.
    void Open(const QString& path)
    {
        ASSERT_TRUE(Form1->Doc->OpenFile(path));
        FingeringsView->show();
    }
    static void Select(const std::string& name)
    {
        // The position in Rows is used as the table's row number, which relies on the table
        // showing the rows in the same order.
        const std::vector<format::Fingering>& rows = Fingerings->Rows;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const format::Fingering& f) { return f.Name == name; });
        // Stops before a name that was not found is turned into a row past the end.
        ASSERT_NE(row, rows.end());
        FingeringsView->Table->selectRow(static_cast<int>(row - rows.begin()));
    }
};

TEST_F(FingeringsPlayTest, PlayPlaysTheSelectedFingeringWithItsHolesAndLeavesTheBlocksAsTheyAre)
{
    Open(Clarinet);
    // Taken before playing, to show below that the fingering's holes were applied to the request
    // and not to the blocks on screen.
    const format::CircuitDocument before = CaptureCircuit();
    Select("G3");
    FingeringsView->PlayButton->click();
    ASSERT_TRUE(PlayWindow->isVisible());
    EXPECT_TRUE(PlayWindow->Subject->text().contains("G3"));
    EXPECT_EQ(PlayWindow->Controls->Player->currentData().toInt(),
              static_cast<int>(design::Player::Reed));
    ASSERT_TRUE(PlayFor(0.3));
    ASSERT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
    // G3 of the example lies a fourth above D3, its lowest note: well apart at this tolerance.
    const double g3 = 196.0;
    // Accepts about 189.3 to 197.1 Hz. D3 lies 500 cents below G3, so a sound at the lowest note
    // would fail.
    EXPECT_GT(Cents(Sound().Frequency, g3), -60);
    EXPECT_LT(Cents(Sound().Frequency, g3), 10);
    EXPECT_TRUE(PlayWindow->Result->text().contains("target G3"))
        << PlayWindow->Result->text().toStdString();
    EXPECT_TRUE(CaptureCircuit() == before);
    // Playing must not leave anything to undo either.
    EXPECT_EQ(Form1->History->Steps()->count(), 0);
}

TEST_F(FingeringsPlayTest, PlayWithoutASelectedRowAsksForOne)
{
    Open(Clarinet);
    // Makes the test independent of whether opening the document selected a row.
    FingeringsView->Table->clearSelection();
    FingeringsView->PlayButton->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages.front().text.contains("Select"));
    EXPECT_FALSE(PlayWindow->isVisible());
}

TEST_F(FingeringsPlayTest, AFluteIsPlayedByAJetAtItsPressure)
{
    Open(Flute);
    Select(Fingerings->Rows.front().Name);
    FingeringsView->PlayButton->click();
    EXPECT_EQ(PlayWindow->Controls->Player->currentData().toInt(),
              static_cast<int>(design::Player::Jet));
    // The pressure must follow the kind of player, since a reed's setting could otherwise remain
    // when a flute is opened.
    EXPECT_EQ(PlayWindow->Controls->Pressure->value(),
              design::DefaultPressure(design::Player::Jet));
}

TEST_F(FingeringsPlayTest, ThePlotsPlayItemPlaysTheCircuitAsItWasWhenPlotted)
{
    Open(Clarinet);
    // Messages is required to be empty further down, so this early trigger must be silent as well
    // as open nothing.
    Form3->Menu->Play->trigger();
    EXPECT_FALSE(PlayWindow->isVisible()) << "nothing plotted yet";

    Select("A3");
    emit FingeringsView->FingeringChosen("A3");
    // The calculation runs on after the signal returns; Calculation is empty again once it is
    // over.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Calculation; }, EventWaitLimit));
    ASSERT_TRUE(PlottedCircuit);
    const format::CircuitDocument plotted = CaptureCircuit();
    // An edit after the plot is not what the plot shows.
    FingeringsView->ToggleHole(0, 0);
    // Makes sure the toggled hole really changed the circuit; otherwise the last comparison could
    // not tell the plotted circuit from the current one.
    ASSERT_FALSE(CaptureCircuit() == plotted);
    Form3->Menu->Play->trigger();
    ASSERT_TRUE(Messages.empty()) << Messages.front().text.toStdString();
    ASSERT_TRUE(PlayWindow->isVisible());
    EXPECT_TRUE(PlayWindow->Subject->text().contains("A3"));
    EXPECT_TRUE(PlottedCircuit->Document == plotted);
}

} // namespace
