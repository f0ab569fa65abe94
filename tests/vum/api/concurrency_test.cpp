// Calculations on other threads: they work on their snapshot while the caller keeps editing,
// creating and destroying library objects. Built once with the thread sanitizer as well.
#include "plane_wave_reference.h"
#include "vum_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The first progress report of a calculation parks the calculating thread until the test has
// done what it wanted to do meanwhile; the library holds no lock while it reports.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool calculationStarted = false; // guarded by mutex
    bool mayContinue = false;        // guarded by mutex
};
Gate gate;

bool HoldFirstReport(double, const char*)
{
    std::unique_lock<std::mutex> lock(gate.mutex);
    if (!gate.calculationStarted) {
        gate.calculationStarted = true;
        gate.changed.notify_all();
        gate.changed.wait(lock, [] { return gate.mayContinue; });
    }
    return true;
}

// A calculation's result, with the last error of the thread it ran on.
struct Outcome
{
    VUMHandle result = nullptr;
    std::string error;
};

class ConcurrencyTest : public VumTest
{
protected:
    void SetUp() override
    {
        VumTest::SetUp();
        circuit = VUMCreateCircuit(simulator, "MainCircuit");
        cyl = Element("Cyl", "Cylinder");
        VUMAppendReference(circuit, cyl);
        VUMAppendReference(circuit, Element("Term", "TerminationModel"));
        ASSERT_NE(VUMSetParameter(simulator, "Cyl.length = 60; Cyl.radius = 0.75; "
                                             "Term.termination = Reflecting; Losses = 0; "
                                             "LowerFrequencyLimit = 10; "
                                             "HigherFrequencyLimit = 1000; FrequencyStep = 0.5"),
                  nullptr)
            << LastError();
        gate.calculationStarted = false;
        gate.mayContinue = false;
    }

    // Runs VUMInputImpedance on another thread; body runs on this thread while the calculation
    // is parked in its first progress report.
    template <class Body> Outcome CalculateWhile(Body body)
    {
        VUMSetProgressFunction(HoldFirstReport);
        Outcome outcome;
        std::thread worker([&] {
            outcome.result = VUMInputImpedance(circuit);
            outcome.error = VUMGetLastErrorMessage();
        });
        {
            std::unique_lock<std::mutex> lock(gate.mutex);
            gate.changed.wait(lock, [] { return gate.calculationStarted; });
        }
        body();
        {
            std::lock_guard<std::mutex> lock(gate.mutex);
            gate.mayContinue = true;
        }
        gate.changed.notify_all();
        worker.join();
        return outcome;
    }

    VUMHandle circuit = nullptr;
    VUMHandle cyl = nullptr;
};

TEST_F(ConcurrencyTest, CalculationFinishesOnItsSnapshotWhileItsElementIsDestroyed)
{
    const Outcome outcome = CalculateWhile([&] {
        EXPECT_TRUE(VUMDestroyElement(simulator, cyl)) << LastError();
        EXPECT_NE(VUMSetParameter(simulator, "Losses = 1; HigherFrequencyLimit = 20"), nullptr);
    });
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    VUMHandle value = VUMGetValue(outcome.result);
    ASSERT_EQ(VUMGetLength(value), 1981);
    for (int k = 0; k < 1981; k += 97) {
        const VUMTriple t = VUMGetTriple(value, k);
        const std::complex<double> expected = reference::OpenCylinder(t.frequency, 0.6, 0.0075);
        const double scale = std::max(std::abs(expected), reference::Zc(0.0075));
        EXPECT_NEAR(t.re, expected.real(), 1e-6 * scale) << t.frequency;
        EXPECT_NEAR(t.im, expected.imag(), 1e-6 * scale) << t.frequency;
    }
}

TEST_F(ConcurrencyTest, ResultIsDiscardedWhenTheCircuitIsDestroyedMeanwhile)
{
    const Outcome outcome =
        CalculateWhile([&] { EXPECT_TRUE(VUMDestroyCircuit(simulator, circuit)) << LastError(); });
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_NE(outcome.error.find("\"MainCircuit\" was destroyed during its calculation"),
              std::string::npos)
        << outcome.error;
}

TEST_F(ConcurrencyTest, EditingOnOneThreadWhileCalculatingOnAnotherIsSafe)
{
    VUMSetProgressFunction(nullptr);
    ASSERT_NE(VUMSetParameter(simulator, "HigherFrequencyLimit = 400; FrequencyStep = 1"), nullptr);
    VUMHandle second = VUMCreateCircuit(simulator, "Second");
    VUMAppendReference(second, Element("Other", "Cone"));
    std::atomic<bool> done{false};
    std::string failures; // the calculating thread's
    std::thread calculating([&] {
        for (int round = 0; round < 10; ++round)
            if (!VUMInputImpedance(round % 2 ? circuit : second))
                failures += VUMGetLastErrorMessage() + std::string("\n");
        done = true;
    });
    std::thread reading([&] {
        while (!done) {
            VUMGetLastErrorMessage();
            VUMHandle curve = VUMFindProperty(circuit, "InputImpedance");
            if (curve)
                VUMGetLength(VUMGetValue(curve));
        }
    });
    int round = 0;
    while (!done) {
        const std::string name = "E" + std::to_string(round++);
        VUMHandle element = VUMCreateElement(simulator, name.c_str(), "Cone");
        VUMSetParameter(simulator, (name + ".length = Cyl.length / 2").c_str());
        VUMGetDefinitionString(VUMFindDataProperty(element, "length", nullptr));
        VUMSetParameter(simulator, "Cyl.radius = 0.7; Cyl.radius = 0.75");
        VUMChangeElementModel(simulator, element, "Cylinder");
        VUMDestroyElement(simulator, element);
    }
    calculating.join();
    reading.join();
    EXPECT_EQ(failures, "");
}

} // namespace
