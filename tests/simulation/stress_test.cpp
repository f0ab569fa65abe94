// Calculations under a busy editor: many runs in a row, Cancel at chosen points of their work,
// while the UI thread creates, changes and destroys elements and circuits; closing the main window
// and "Remove all" during a run; a calculation of a million frequencies. Every curve shown must be
// the impedance of the circuit as it was when its calculation started.
#include "calculation_fixture.h"
#include "editor/main_window.h"
#include "plot/plot_drawing.h"
#include "plot/plot_window.h"
#include "simulation/progress_dialog.h"

#include <QTimer>
#include <cmath>
#include <iostream>
#include <random>

namespace {

class CalculationStress : public CalculationFixture
{
protected:
    // A chain of cylinders wired in order, the first chosen for the calculation.
    std::vector<TgraphicElement*> DrawChain(const QString& prefix, int length)
    {
        std::vector<TgraphicElement*> chain;
        for (int k = 0; k < length; ++k) {
            chain.push_back(AddCylinder(prefix + QString::number(k)));
            if (k > 0)
                Wire(chain[k - 1], chain[k]);
        }
        CurrentElement = chain.front();
        return chain;
    }

    // The magnitudes of the chain as it is now, computed in a circuit of its own.
    static std::vector<double> MagnitudesNow(const std::vector<TgraphicElement*>& chain)
    {
        const VUMHandle circuit = VUMCreateCircuit(Simulator, "Expected");
        for (TgraphicElement* block : chain)
            VUMAppendReference(circuit, block->GetSimElement());
        // Without the program's progress function, which answers the last run's Cancel.
        VUMSetProgressFunction(nullptr);
        const VUMHandle value = VUMGetValue(VUMInputImpedance(circuit));
        VUMSetProgressFunction(ProgressCallback);
        std::vector<double> magnitudes(std::max(0, VUMGetLength(value)));
        for (std::size_t i = 0; i < magnitudes.size(); ++i) {
            const VUMTriple point = VUMGetTriple(value, int(i));
            magnitudes[i] = std::hypot(point.re, point.im);
        }
        VUMDestroyCircuit(Simulator, circuit);
        return magnitudes;
    }

    static void ExpectSameCurve(const std::vector<double>& shown,
                                const std::vector<double>& expected)
    {
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_NEAR(shown[i], expected[i], 1e-12 * expected[i]) << "point " << i;
    }

    // How the run ended: a curve, or the library's refusal in one box.
    enum class Outcome { Curve, Cancelled };
    Outcome Finish()
    {
        EXPECT_TRUE(WaitForCalculation());
        if (Messages.empty()) {
            EXPECT_TRUE(Form3->isVisible());
            return Outcome::Curve;
        }
        EXPECT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages.back().title.toStdString(), "Error when calculating impedance");
        EXPECT_EQ(Messages.back().text.toStdString(), "The calculation was cancelled.");
        return Outcome::Cancelled;
    }
};

TEST_F(CalculationStress, CurvesBelongToTheCircuitAsItWasWhenEachRunStarted)
{
    std::mt19937 random(20261215);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    int runs = 0, cancels = 0, curves = 0, edits = 0, created = 0, destroyed = 0;
    for (int run = 0; run < 60; ++run) {
        // Runs of two hundred to eighty thousand frequencies.
        static const char* const ranges[] = {
            "LowerFrequencyLimit = 10; HigherFrequencyLimit = 2000; FrequencyStep = 10;",
            "LowerFrequencyLimit = 10; HigherFrequencyLimit = 4000; FrequencyStep = 0.5;",
            "LowerFrequencyLimit = 10; HigherFrequencyLimit = 8000; FrequencyStep = 0.1;"};
        SetSimulator(ranges[random() % 3]);
        const std::vector<TgraphicElement*> chain =
            DrawChain("R" + QString::number(run) + "_", 2 + int(random() % 5));
        const std::vector<double> expected = MagnitudesNow(chain);
        Messages.clear();
        // The editor acts while the worker is held: before it computes anything, or at a
        // quarter, half or three quarters of its work, with its other threads still computing.
        WorkerGate gate(0.25 * double(random() % 4));
        Form1->CalcImpedanceClick();
        ASSERT_NE(Calculation, nullptr);
        // The click returns once the library has read the circuit, so no edit can reach it.
        ASSERT_TRUE(gate.Reported()) << "the library had not read the circuit yet";
        ASSERT_TRUE(gate.WaitUntilHeld());
        ++runs;

        // The editor keeps working while the job runs: nothing it does may reach the job.
        const int actions = int(random() % 25);
        bool cancelled = false;
        for (int a = 0; a < actions; ++a) {
            TgraphicElement* block = chain[random() % chain.size()];
            switch (random() % 6) {
            case 0: {
                const QString text =
                    QString("%1.length = %2;").arg(block->GetName()).arg(5 + int(random() % 50));
                VUMSetParameter(Simulator, text.toUtf8().constData());
                ++edits;
                break;
            }
            case 1:
                VUMChangeElementModel(Simulator, block->GetSimElement(), "Cone");
                ++edits;
                break;
            case 2: {
                const VUMHandle circuit = VUMCreateCircuit(Simulator, "Scratch");
                VUMAppendReference(circuit, block->GetSimElement());
                VUMDestroyCircuit(Simulator, circuit);
                ++created;
                ++destroyed;
                break;
            }
            case 3:
                AddCylinder("Extra" + QString::number(run) + "_" + QString::number(a));
                ++created;
                break;
            case 4:
                if (!cancelled && chance(60)) {
                    ProgressDialog->CancelBtnClick();
                    cancelled = true;
                }
                break;
            case 5:
                // Removing a block destroys its library element, which the running job's
                // circuit refers to.
                if (block->GetSimElement() && chance(40)) {
                    CurrentElement = block;
                    Form1->RemoveElement1Click();
                    ++destroyed;
                    a = actions; // the chain has a hole now: stop editing it
                }
                break;
            }
        }
        gate.Open();
        // A Cancel reached the job in a report, so it refused; without one it ran to its end.
        const Outcome outcome = Finish();
        if (outcome == Outcome::Curve) {
            EXPECT_FALSE(cancelled) << "a curve after Cancel";
            ExpectSameCurve(Magnitudes, expected);
            ++curves;
        } else {
            EXPECT_TRUE(cancelled) << "refused without Cancel";
            ++cancels;
        }
        Form1->New1Click();
    }
    EXPECT_EQ(curves + cancels, runs);
    EXPECT_GT(curves, 0);
    EXPECT_GT(cancels, 0);
    std::cout << "[ figures  ] " << runs << " runs: " << curves << " curves checked, " << cancels
              << " cancelled; " << edits << " parameter and model changes, " << created
              << " elements and circuits created, " << destroyed << " destroyed during runs\n";
}

TEST_F(CalculationStress, RemoveAllDuringARunLeavesTheRunItsCircuit)
{
    SetSimulator("LowerFrequencyLimit = 10; HigherFrequencyLimit = 20000; FrequencyStep = 0.5;");
    const std::vector<double> expected = MagnitudesNow(DrawChain("A", 4));
    WorkerGate gate;
    Form1->CalcImpedanceClick();
    ASSERT_NE(Calculation, nullptr);
    Form1->New1Click(); // "Remove all"
    EXPECT_TRUE(Elements.empty());
    gate.Open();
    ASSERT_EQ(Finish(), Outcome::Curve);
    ExpectSameCurve(Magnitudes, expected);
}

TEST_F(CalculationStress, ClosingTheMainWindowDuringARunEndsTheProgramCleanly)
{
    DrawChain("A", 4);
    WorkerGate gate; // opened by the Cancel that shutdown gives
    Form1->CalcImpedanceClick();
    ASSERT_NE(Calculation, nullptr);
    const CompletionWatch completion(Calculation);
    const VUMHandle simulator = Simulator;
    // As the program runs: the main window's close ends the event loop, then the windows go.
    QTimer::singleShot(0, [] { Form1->close(); });
    QApplication::exec();
    DestroyWindows();
    EXPECT_EQ(Calculation, nullptr);
    EXPECT_EQ(VUMGetName(simulator), nullptr) << "the library was not closed";
    // The worker has ended, so its queued completion is there to deliver; it must find nothing
    // to do.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(completion.Delivered);
    EXPECT_TRUE(Messages.empty());
    CreateWindows(); // the fixture's tear-down destroys them again
}

TEST_F(CalculationStress, AMillionFrequenciesArePlotted)
{
    SetSimulator("LowerFrequencyLimit = 0.1; HigherFrequencyLimit = 100000; FrequencyStep = 0.1;");
    DrawChain("A", 2);
    Form1->CalcImpedanceClick();
    ASSERT_EQ(Finish(), Outcome::Curve);
    ASSERT_EQ(Magnitudes.size(), 1000000u);
    for (double magnitude : Magnitudes)
        ASSERT_TRUE(std::isfinite(magnitude) && magnitude > 0);
}

} // namespace
