// The "Calculate Impedance" job end to end with the real library: range checks, the worker,
// the plot of its result, Cancel, refusal of a second job, and shutdown during a job.
#include "calculation_fixture.h"
#include "editor/main_window.h"
#include "platform/bitmap.h"
#include "plot/plot_drawing.h"
#include "plot/plot_window.h"
#include "simulation/progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

namespace {

// Equal limits and reversed limits are both refused with this text, so the maximum has to be
// strictly higher.
const char* const UpperLimitMessage =
    "The maximum frequency must be higher than the lower frequency limit.";
const char* const StepMessage = "f_step must be greater than 0.";

class CalculationJob : public CalculationFixture
{
protected:
    // A straight line of three cylinders, chosen for the calculation.
    void DrawChain()
    {
        // Wiring makes A the first block of the line and C the last. AddCylinder sizes a block by
        // the number of elements present, so C, the third in a fresh drawing, gets length 10 + 7 *
        // 3 = 31 and radius 0.3 + 0.15 * 3 = 0.75.
        Wire(AddCylinder("A"), AddCylinder("B"));
        Wire(Block("B"), AddCylinder("C"));
        CurrentElement = Block("A");
    }
    // Reads the input impedance of MainCircuit straight from the library, bypassing the job and
    // its Magnitudes, to give an independent curve to compare with. Each complex point becomes its
    // absolute value, so 3 + 4i counts as 5. Call it after the job has ended, as the plot test
    // does.
    static std::vector<double> DirectMagnitudes()
    {
        VUMHandle value = VUMGetValue(VUMInputImpedance(MainCircuit));
        std::vector<double> magnitudes;
        for (int i = 0; i < VUMGetLength(value); ++i) {
            const VUMTriple point = VUMGetTriple(value, i);
            magnitudes.push_back(std::hypot(point.re, point.im));
        }
        return magnitudes;
    }
    // Gives the indices of points strictly higher than both neighbours. The two end points never
    // count, and neither does a flat top: 1, 3, 2, 2, 5 yields index 1 alone.
    static std::vector<size_t> Peaks(const std::vector<double>& magnitudes)
    {
        std::vector<size_t> peaks;
        // Adding 1 to i, rather than subtracting it from the unsigned size, keeps the loop from
        // running when the vector is empty.
        for (size_t i = 1; i + 1 < magnitudes.size(); ++i)
            if (magnitudes[i] > magnitudes[i - 1] && magnitudes[i] > magnitudes[i + 1])
                peaks.push_back(i);
        return peaks;
    }
};

TEST_F(CalculationJob, ChainOfCylindersIsPlottedWithTheLibrarysPeaks)
{
    // Replaces the fixture's short sweep: 2990 / 5 = 598 steps give a curve fine enough to hold
    // several peaks and to pass the check for more than 500 points below.
    SetSimulator("LowerFrequencyLimit = 10; HigherFrequencyLimit = 3000; FrequencyStep = 5;");
    DrawChain();
    Form1->CalcImpedanceClick();
    ASSERT_NE(Calculation, nullptr);
    EXPECT_TRUE(ProgressDialog->isVisible());
    // The wait processes events until Calculation is null again. The result is handled on this
    // thread, so nothing about the plot can be checked before it.
    ASSERT_TRUE(WaitForCalculation());

    // The streamed text is evaluated only when the assertion fails, and then the list has a first
    // entry.
    ASSERT_TRUE(Messages.empty()) << Messages[0].text.toStdString();
    EXPECT_FALSE(ProgressDialog->isVisible());
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->Panels[0]->text(), "Input impedance of A");
    // The library's reports reached the dialog through the UI thread.
    QCoreApplication::processEvents();
    EXPECT_GT(ProgressDialog->ProgressBar1->value(), 0);
    EXPECT_TRUE(ProgressDialog->Label1->text().startsWith("Calculating "));
    const std::vector<double> direct = DirectMagnitudes();
    // Equal sizes must be certain here, because the loop below indexes Magnitudes by the length of
    // the direct curve.
    ASSERT_EQ(Magnitudes.size(), direct.size());
    ASSERT_GT(Magnitudes.size(), 500u);
    EXPECT_EQ(Peaks(Magnitudes), Peaks(direct));
    EXPECT_GE(Peaks(direct).size(), 3u);
    // The tolerance is relative, since magnitudes at peaks and dips differ widely: a value of
    // 1000000 may be off by 0.001.
    for (size_t i = 0; i < direct.size(); ++i)
        ASSERT_NEAR(Magnitudes[i], direct[i], direct[i] * 1e-9) << i;
    // The plot's scale starts at zero whatever the lowest magnitude is, while its top is exactly
    // the highest one.
    EXPECT_EQ(MinMagnitude, 0);
    EXPECT_EQ(MaxMagnitude, *std::max_element(direct.begin(), direct.end()));
    // The highest peak touches the top of the plot.
    bool curveAtTop = false;
    // Either of the two top rows will do, and one column in the curve's colour is enough.
    for (int x = 0; x < PlotBitmap->Width(); ++x)
        curveAtTop = curveAtTop || PlotBitmap->Pixel(x, 0) == CurveColor ||
                     PlotBitmap->Pixel(x, 1) == CurveColor;
    EXPECT_TRUE(curveAtTop);
}

TEST_F(CalculationJob, RangeIsRefusedWithOneMessageInItsOrder)
{
    struct Case
    {
        const char* range;
        const char* message;
    };
    // The last case breaks both rules and still expects the limit message alone, which fixes the
    // order: limits first, then step.
    const Case cases[] = {
        {"LowerFrequencyLimit = 500; HigherFrequencyLimit = 500; FrequencyStep = 1;",
         UpperLimitMessage},
        {"LowerFrequencyLimit = 500; HigherFrequencyLimit = 100; FrequencyStep = 1;",
         UpperLimitMessage},
        {"LowerFrequencyLimit = 100; HigherFrequencyLimit = 500; FrequencyStep = 0;", StepMessage},
        {"LowerFrequencyLimit = 100; HigherFrequencyLimit = 500; FrequencyStep = -2;", StepMessage},
        {"LowerFrequencyLimit = 500; HigherFrequencyLimit = 100; FrequencyStep = 0;",
         UpperLimitMessage},
    };
    DrawChain();
    for (const Case& c : cases) {
        SetSimulator(c.range);
        // Messages accumulates, so without this the count of one would fail from the second case
        // on.
        Messages.clear();
        Form1->CalcImpedanceClick();
        ASSERT_EQ(Messages.size(), 1u) << c.range;
        EXPECT_EQ(Messages[0].text, c.message) << c.range;
        EXPECT_EQ(Messages[0].title, "Invalid frequency range");
        EXPECT_EQ(Messages[0].owner, Form1);
        EXPECT_FALSE(ProgressDialog->isVisible());
        // No job was started, so the next case can follow without waiting.
        EXPECT_EQ(Calculation, nullptr);
    }
    // The corrected range is read at the next request.
    SetSimulator("LowerFrequencyLimit = 100; HigherFrequencyLimit = 500; FrequencyStep = 10;");
    Messages.clear();
    Form1->CalcImpedanceClick();
    EXPECT_NE(Calculation, nullptr);
    ASSERT_TRUE(WaitForCalculation());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(CalculationJob, CancelHidesAtOnceAndTheOutcomeStillArrives)
{
    DrawChain();
    {
        // Holds the worker before it computes anything, so that Cancel surely comes first. The
        // enclosing braces end the gate before the second run, which must go through unhindered.
        WorkerGate gate;
        Form1->CalcImpedanceClick();
        ASSERT_NE(Calculation, nullptr);
        QTest::mouseClick(ProgressDialog->CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(ProgressDialog->isVisible());
        EXPECT_TRUE(CancelRequested);
        // Cancel only hides the dialog and sets the flag; the job is still there until its outcome
        // has been delivered.
        ASSERT_TRUE(WaitForCalculation());
    }
    // Cancelled before any frequency: the library's refusal, in a box with its own text.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when calculating impedance");
    EXPECT_EQ(Messages[0].text, "The calculation was cancelled.");
    EXPECT_EQ(Messages[0].owner, Form1);
    EXPECT_FALSE(Form3->isVisible());

    SetSimulator("LowerFrequencyLimit = 100; HigherFrequencyLimit = 1000; FrequencyStep = 100;");
    Messages.clear();
    Form1->CalcImpedanceClick();
    EXPECT_NE(Calculation, nullptr);
    // A flag left over from the first run would make ProgressCallback answer false and refuse this
    // run too.
    EXPECT_FALSE(CancelRequested);
    ASSERT_TRUE(WaitForCalculation());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(CalculationJob, TitlesThePlotAfterTheChosenBlockAndRefreshesTheCanvas)
{
    Wire(AddCylinder("A"), AddCylinder("B"));
    // The second block is chosen, so a title taken from the start of the line would be noticed.
    CurrentElement = Block("B");
    // Paints the whole canvas white, so a bottom right pixel of another colour proves that the
    // click redrew it.
    ScreenBitmap->Canvas().SetBrushColor(0xFFFFFF);
    ScreenBitmap->Canvas().Rectangle(0, 0, ScreenBitmap->Width(), ScreenBitmap->Height());
    Form1->CalcImpedanceClick();
    EXPECT_EQ(PlotTitle, "Input impedance of B");
    // The block is drawn again and the white is gone.
    EXPECT_NE(ScreenBitmap->Pixel(ScreenBitmap->Width() - 1, ScreenBitmap->Height() - 1),
              0xFFFFFFu);
    // Lets the job finish before the fixture tears the windows down.
    ASSERT_TRUE(WaitForCalculation());
}

TEST_F(CalculationJob, SecondRequestDuringARunDoesNothing)
{
    DrawChain();
    // A separate line with its own names: had the second request been accepted, the plot title
    // would name P instead of A.
    Wire(AddCylinder("P"), AddCylinder("Q"));
    Wire(Block("P"), AddCylinder("R"));
    WorkerGate gate;
    Form1->CalcImpedanceClick();
    Tcalculation* running = Calculation;
    ASSERT_NE(running, nullptr);

    CurrentElement = Block("P");
    Form1->CalcImpedanceClick();
    EXPECT_EQ(Calculation, running);
    EXPECT_EQ(PlotTitle, "Input impedance of A");
    EXPECT_TRUE(BranchCircuits.empty());
    EXPECT_TRUE(ProgressDialog->isVisible());

    // The gate is still in scope and holds the worker; Cancel opens it, and without that the wait
    // below would run into its time limit.
    ProgressDialog->CancelBtnClick();
    ASSERT_TRUE(WaitForCalculation());
}

TEST_F(CalculationJob, LoopIsReportedOnceAndTheCalculationStillRuns)
{
    DrawChain();
    // Leads the output of the last block back into the first, closing the line into a loop.
    Wire(Block("C"), Block("A"));
    Form1->CalcImpedanceClick();
    // The loop is reported during the click itself, before any waiting; the same count after the
    // run shows that the job added no box.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "Circular reference!");
    EXPECT_EQ(Messages[0].title, "Error when building circuit");
    EXPECT_NE(Calculation, nullptr);
    ASSERT_TRUE(WaitForCalculation());
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(CalculationJob, NoCurrentElementDoesNothing)
{
    DrawChain();
    CurrentElement = nullptr;
    // A marker text: if it survives, the request stopped before it set a title.
    PlotTitle = "before";
    Form1->CalcImpedanceClick();
    EXPECT_EQ(Calculation, nullptr);
    EXPECT_EQ(PlotTitle, "before");
    EXPECT_FALSE(ProgressDialog->isVisible());
}

TEST_F(CalculationJob, BlockWithoutModelShowsTheLibrarysRefusal)
{
    // The chosen block has a model and the one after it has none, so the refusal comes from
    // further down the line.
    Wire(AddCylinder("A"), AddBlockWithoutModel("Empty"));
    CurrentElement = Block("A");
    Form1->CalcImpedanceClick();
    ASSERT_TRUE(WaitForCalculation());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when calculating impedance");
    // The wording belongs to the library, so the test asks only that there is some.
    EXPECT_FALSE(Messages[0].text.isEmpty());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Magnitudes.empty());
}

TEST_F(CalculationJob, ShutdownDuringARunWaitsAndDiscardsTheOutcome)
{
    DrawChain();
    WorkerGate gate; // opened by the Cancel that shutdown gives
    Form1->CalcImpedanceClick();
    ASSERT_NE(Calculation, nullptr);
    // Has to be created after the click, which makes the job, and before DestroyWindows, which
    // leaves Calculation null.
    const CompletionWatch completion(Calculation);

    DestroyWindows();
    EXPECT_EQ(Calculation, nullptr);
    // The worker has ended, so its queued completion is there to deliver; it must find nothing
    // to do.
    QCoreApplication::sendPostedEvents();
    // Without this proof of delivery, the empty message list would say nothing about how a late
    // completion is treated.
    ASSERT_TRUE(completion.Delivered);
    EXPECT_TRUE(Messages.empty());
    CreateWindows(); // the fixture's tear-down destroys them again
}

} // namespace
