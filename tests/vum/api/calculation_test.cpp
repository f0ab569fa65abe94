// The calculation: compiled circuits against analytical impedances, the frequency grid, the
// refusals of what cannot be computed, progress reports and cancelling, the curve's lifetime.
#include "plane_wave_reference.h"
#include "vum_fixture.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace {

class CalculationTest : public VumTest
{
protected:
    void SetUp() override
    {
        VumTest::SetUp();
        circuit = VUMCreateCircuit(simulator, "MainCircuit");
    }

    void Set(const std::string& text)
    {
        ASSERT_NE(VUMSetParameter(simulator, text.c_str()), nullptr) << text << ": " << LastError();
    }

    // Cylinder 60 cm × 0.75 cm radius ended by the given termination.
    void Pipe(const char* termination)
    {
        VUMAppendReference(circuit, Element("Cyl", "Cylinder"));
        VUMAppendReference(circuit, Element("Term", "TerminationModel"));
        Set(std::string("Cyl.length = 60; Cyl.radius = 0.75; Term.termination = ") + termination);
    }

    std::vector<VUMTriple> Curve(VUMHandle target)
    {
        VUMHandle result = VUMInputImpedance(target);
        EXPECT_NE(result, nullptr) << LastError();
        if (!result)
            return {};
        VUMHandle value = VUMGetValue(result);
        std::vector<VUMTriple> points(VUMGetLength(value));
        for (std::size_t k = 0; k < points.size(); ++k)
            points[k] = VUMGetTriple(value, static_cast<int>(k));
        return points;
    }

    std::string Refusal()
    {
        EXPECT_EQ(VUMInputImpedance(circuit), nullptr);
        return LastError();
    }

    static double PeakFrequency(const std::vector<VUMTriple>& points)
    {
        double best = 0, frequency = 0;
        for (const VUMTriple& t : points)
            if (std::hypot(t.re, t.im) > best) {
                best = std::hypot(t.re, t.im);
                frequency = t.frequency;
            }
        return frequency;
    }

    VUMHandle circuit = nullptr;
};

void ExpectNear(std::complex<double> actual, std::complex<double> expected, double scale)
{
    EXPECT_NEAR(actual.real(), expected.real(), 1e-6 * scale);
    EXPECT_NEAR(actual.imag(), expected.imag(), 1e-6 * scale);
}

TEST_F(CalculationTest, LosslessCylinderFollowsTheTangentLaws)
{
    struct Case
    {
        const char* termination;
        std::complex<double> (*expected)(double, double, double);
    };
    for (const Case& c :
         {Case{"Reflecting", reference::OpenCylinder}, Case{"Closed", reference::ClosedCylinder}}) {
        SCOPED_TRACE(c.termination);
        TearDown();
        SetUp();
        Pipe(c.termination);
        Set("Losses = 0; LowerFrequencyLimit = 50; HigherFrequencyLimit = 850; "
            "FrequencyStep = 50");
        const std::vector<VUMTriple> points = Curve(circuit);
        ASSERT_EQ(points.size(), 17u);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double f = 50.0 + 50.0 * k;
            EXPECT_DOUBLE_EQ(points[k].frequency, f);
            const std::complex<double> expected = c.expected(f, 0.6, 0.0075);
            ExpectNear({points[k].re, points[k].im}, expected,
                       std::max(std::abs(expected), reference::Zc(0.0075)));
        }
    }
}

TEST_F(CalculationTest, LosslessOpenCylinderMatchesThePublishedValueAt100Hz)
{
    Pipe("Reflecting");
    Set("Losses = 0; LowerFrequencyLimit = 100; HigherFrequencyLimit = 101; FrequencyStep = 1");
    const std::vector<VUMTriple> points = Curve(circuit);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].im, 4.574533e6, 10);
    EXPECT_NEAR(points[0].re, 0, 1);
}

TEST_F(CalculationTest, LossesPutTheFirstPeaksSlightlyBelowTheLosslessOnes)
{
    Pipe("Reflecting");
    struct Window
    {
        double from, to, lossy, lossless;
    };
    for (const Window& w : {Window{135, 146, 140.45, 143.034}, Window{418, 432, 424.63, 429.102}}) {
        Set("LowerFrequencyLimit = " + std::to_string(w.from) +
            "; HigherFrequencyLimit = " + std::to_string(w.to) + "; FrequencyStep = 0.01");
        Set("Losses = 1");
        const double lossy = PeakFrequency(Curve(circuit));
        Set("Losses = 0");
        const double lossless = PeakFrequency(Curve(circuit));
        EXPECT_NEAR(lossy, w.lossy, 0.05);
        EXPECT_NEAR(lossless, w.lossless, 0.05);
        EXPECT_LT(lossy, lossless);
    }
}

// Each prototype's parameters reach the calculation in the fields they name: every shape, set
// through its own parameter names, has its first peak where the published or analytical value
// puts it (lossless, ideal open end).
TEST_F(CalculationTest, EveryShapeIsComputedFromItsOwnParameters)
{
    struct Case
    {
        const char* prototype;
        const char* parameters;
        double firstPeak; // Hz
    };
    // Toroidal bend B = a/R_b = 0.1: m = 0.997494, c_bend = c/sqrt(m) (Nederveen 1998).
    const double bentQuarterWave = reference::SoundSpeed(20) / (4 * 0.2 * std::sqrt(0.997494));
    const Case cases[] = {
        // Cones 0.5 <-> 2 cm over 50 cm, widening and narrowing: peaks 268.33 and 92.30 Hz.
        {"Cone", "E.length = 50; E.r1 = 0.5; E.r2 = 2", 268.33},
        {"Cone", "E.length = 50; E.r1 = 2; E.r2 = 0.5", 92.30},
        // Bessel horn 0.6 -> 6 cm over 50 cm, flare 0.7: 285.02 Hz.
        {"Besselhorn", "E.length = 50; E.r1 = 0.6; E.r2 = 6; E.flare = 0.7", 285.02},
        {"BentCylinder", "E.length = 20; E.radius = 0.5; E.bendradius = 5", bentQuarterWave},
        // A bend of 100 m radius leaves the narrowing cone as it is (m = 1 - 1e-8).
        {"BentCone", "E.length = 50; E.r1 = 2; E.r2 = 0.5; E.bendradius = 10000", 92.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prototype) + ": " + c.parameters);
        TearDown();
        SetUp();
        VUMAppendReference(circuit, Element("E", c.prototype));
        VUMAppendReference(circuit, Element("T", "TerminationModel"));
        Set(std::string(c.parameters) + "; T.termination = Reflecting; Losses = 0");
        Set("LowerFrequencyLimit = " + std::to_string(c.firstPeak - 3) +
            "; HigherFrequencyLimit = " + std::to_string(c.firstPeak + 3) +
            "; FrequencyStep = 0.005");
        EXPECT_NEAR(PeakFrequency(Curve(circuit)), c.firstPeak, 0.01);
    }
}

TEST_F(CalculationTest, SideBranchJoinsInParallel)
{
    // Main line: 20 cm, then a closed 15 cm branch, then 30 cm open; lossless.
    VUMHandle branch = VUMCreateCircuit(simulator, "BranchCircuit0");
    VUMAppendReference(circuit, Element("A", "Cylinder"));
    VUMAppendReference(circuit, branch);
    VUMAppendReference(circuit, Element("B", "Cylinder"));
    VUMAppendReference(circuit, Element("EndB", "TerminationModel"));
    VUMAppendReference(branch, Element("C", "Cylinder"));
    VUMAppendReference(branch, Element("EndC", "TerminationModel"));
    Set("A.length = 20; A.radius = 0.75; B.length = 30; B.radius = 0.75; C.length = 15; "
        "C.radius = 0.4; EndB.termination = Reflecting; EndC.termination = Closed; Losses = 0; "
        "LowerFrequencyLimit = 60; HigherFrequencyLimit = 900; FrequencyStep = 70");
    const std::vector<VUMTriple> points = Curve(circuit);
    ASSERT_EQ(points.size(), 13u);
    for (const VUMTriple& t : points) {
        const std::complex<double> open = reference::OpenCylinder(t.frequency, 0.30, 0.0075);
        const std::complex<double> closed = reference::ClosedCylinder(t.frequency, 0.15, 0.004);
        const std::complex<double> expected =
            reference::ThroughCylinder(t.frequency, 0.20, 0.0075, open * closed / (open + closed));
        ExpectNear({t.re, t.im}, expected, std::max(std::abs(expected), reference::Zc(0.0075)));
    }
}

// Circuits nested in one another, each a side branch of the one before, are computed up to 1000
// deep; a deeper nesting is refused, however deep (it once overflowed the stack).
TEST_F(CalculationTest, CircuitsNestAtMostAThousandDeep)
{
    struct Case
    {
        int nested;
        bool computed;
    };
    for (const Case& c : {Case{1000, true}, Case{1001, false}, Case{20000, false}}) {
        SCOPED_TRACE(c.nested);
        TearDown();
        SetUp();
        const VUMHandle tube = Element("Tube", "Cylinder");
        const VUMHandle end = Element("End", "TerminationModel");
        VUMHandle outer = circuit;
        for (int i = 0; i < c.nested; ++i) {
            const VUMHandle inner = VUMCreateCircuit(simulator, ("B" + std::to_string(i)).c_str());
            VUMAppendReference(outer, tube);
            VUMAppendReference(outer, inner);
            VUMAppendReference(outer, tube);
            VUMAppendReference(outer, end);
            outer = inner;
        }
        VUMAppendReference(outer, tube);
        VUMAppendReference(outer, end);
        Set("LowerFrequencyLimit = 100; HigherFrequencyLimit = 300; FrequencyStep = 100");
        if (c.computed) {
            const std::vector<VUMTriple> points = Curve(circuit);
            ASSERT_EQ(points.size(), 3u);
            for (const VUMTriple& t : points)
                EXPECT_TRUE(std::isfinite(t.re) && std::isfinite(t.im));
        } else {
            const std::string message = Refusal();
            EXPECT_NE(message.find("\"MainCircuit\""), std::string::npos) << message;
            EXPECT_NE(message.find("more than 1000 deep"), std::string::npos) << message;
        }
    }
}

TEST_F(CalculationTest, FrequencyGridRunsFromLowerToUpperLimitInclusive)
{
    Pipe("Zorumski");
    Set("LowerFrequencyLimit = 10; HigherFrequencyLimit = 20; FrequencyStep = 0.1");
    std::vector<VUMTriple> points = Curve(circuit);
    ASSERT_EQ(points.size(), 101u);
    EXPECT_NEAR(points.back().frequency, 20, 1e-9);
    Set("HigherFrequencyLimit = 20.05");
    EXPECT_EQ(Curve(circuit).size(), 101u);
    Set("LowerFrequencyLimit = 0; HigherFrequencyLimit = 1; FrequencyStep = 0.5");
    points = Curve(circuit);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].frequency, 0);
    for (const VUMTriple& t : points)
        EXPECT_FALSE(std::isnan(t.re) || std::isnan(t.im));
}

TEST_F(CalculationTest, RangesThatCannotBeComputedAreRefusedClearly)
{
    Pipe("Zorumski");
    struct Case
    {
        const char* range;
        const char* reason;
    };
    const Case cases[] = {
        {"LowerFrequencyLimit = -5; HigherFrequencyLimit = 100; FrequencyStep = 1", "negative"},
        {"LowerFrequencyLimit = 100; HigherFrequencyLimit = 100; FrequencyStep = 1",
         "must be above the lower"},
        {"LowerFrequencyLimit = 100; HigherFrequencyLimit = 50; FrequencyStep = 1",
         "must be above the lower"},
        {"LowerFrequencyLimit = 10; HigherFrequencyLimit = 100; FrequencyStep = 0",
         "must be greater than 0"},
        {"LowerFrequencyLimit = 10; HigherFrequencyLimit = 100; FrequencyStep = -2",
         "must be greater than 0"},
        {"LowerFrequencyLimit = 0; HigherFrequencyLimit = 1e5; FrequencyStep = 0.09",
         "more than 1000000"},
        {"LowerFrequencyLimit = 0; HigherFrequencyLimit = 1e-100; FrequencyStep = 1e-300",
         "more than 1000000"},
        {"LowerFrequencyLimit = 0; HigherFrequencyLimit = 100001; FrequencyStep = 1000",
         "above 100000 Hz, the highest frequency"},
        {"LowerFrequencyLimit = 0; HigherFrequencyLimit = 1e300; FrequencyStep = 1e299",
         "above 100000 Hz, the highest frequency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        Set(c.range);
        EXPECT_NE(Refusal().find(c.reason), std::string::npos) << LastError();
    }
}

// At frequencies of the caller's own, off any grid, the impedance is the analytical one; at a
// grid's frequencies it is the grid calculation's, bit for bit.
TEST_F(CalculationTest, ImpedanceAtGivenFrequenciesIsTheAnalyticalAndTheGridOne)
{
    for (const auto& [termination, expected] :
         {std::pair{"Reflecting", reference::OpenCylinder},
          std::pair{"Closed", reference::ClosedCylinder}}) {
        SCOPED_TRACE(termination);
        TearDown();
        SetUp();
        Pipe(termination);
        Set("Losses = 0");
        const std::vector<double> frequencies = {0.5, 17.3, 151.37, 611.77, 1999.99, 4321.5};
        const VUMHandle curve = VUMInputImpedanceAt(
            circuit, frequencies.data(), static_cast<int>(frequencies.size()), 0);
        ASSERT_NE(curve, nullptr) << LastError();
        EXPECT_EQ(curve, VUMFindProperty(circuit, "InputImpedance"));
        const VUMHandle value = VUMGetValue(curve);
        ASSERT_EQ(VUMGetLength(value), static_cast<int>(frequencies.size()));
        for (std::size_t k = 0; k < frequencies.size(); ++k) {
            const VUMTriple t = VUMGetTriple(value, static_cast<int>(k));
            EXPECT_EQ(t.frequency, frequencies[k]);
            const std::complex<double> z = expected(frequencies[k], 0.6, 0.0075);
            ExpectNear({t.re, t.im}, z, std::max(std::abs(z), reference::Zc(0.0075)));
        }

        Set("Losses = 1; LowerFrequencyLimit = 20; HigherFrequencyLimit = 1000; "
            "FrequencyStep = 7");
        const std::vector<VUMTriple> grid = Curve(circuit);
        std::vector<double> gridFrequencies;
        for (const VUMTriple& t : grid)
            gridFrequencies.push_back(t.frequency);
        const VUMHandle listed = VUMInputImpedanceAt(
            circuit, gridFrequencies.data(), static_cast<int>(gridFrequencies.size()), 1);
        ASSERT_NE(listed, nullptr) << LastError();
        for (std::size_t k = 0; k < grid.size(); ++k) {
            const VUMTriple t = VUMGetTriple(VUMGetValue(listed), static_cast<int>(k));
            EXPECT_EQ(t.frequency, grid[k].frequency);
            EXPECT_EQ(t.re, grid[k].re);
            EXPECT_EQ(t.im, grid[k].im);
        }
    }
}

TEST_F(CalculationTest, FrequencyListsThatCannotBeComputedAreRefusedAndKeepTheCurve)
{
    Pipe("Zorumski");
    const VUMHandle before = VUMInputImpedance(circuit);
    ASSERT_NE(before, nullptr) << LastError();
    const double first = VUMGetTriple(VUMGetValue(before), 0).frequency;
    struct Case
    {
        std::vector<double> frequencies;
        int count;
        const char* reason;
    };
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{}, 0, "count of frequencies 0 is out of range"},
        {{100}, -3, "count of frequencies -3 is out of range"},
        {{100, 200}, 1000001, "count of frequencies 1000001 is out of range"},
        {{100, nan}, 2, "at index 1 is not a finite number"},
        {{infinity}, 1, "at index 0 is not a finite number"},
        {{-1, 100}, 2, "at index 0 is negative"},
        {{100, 100001}, 2, "above 100000 Hz"},
        {{100, 300, 200}, 3, "200 Hz at index 2 is not above the one before it, 300 Hz"},
        {{100, 100}, 2, "at index 1 is not above the one before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(VUMInputImpedanceAt(circuit, c.frequencies.data(), c.count, 0), nullptr);
        EXPECT_NE(LastError().find(c.reason), std::string::npos) << LastError();
        EXPECT_EQ(VUMGetTriple(VUMGetValue(VUMFindProperty(circuit, "InputImpedance")), 0).frequency,
                  first);
    }
    EXPECT_EQ(VUMInputImpedanceAt(circuit, nullptr, 2, 0), nullptr);
    EXPECT_NE(LastError().find("list of frequencies is nil"), std::string::npos) << LastError();
    const double one = 100;
    EXPECT_EQ(VUMInputImpedanceAt(circuit, &one, 1, -1), nullptr);
    EXPECT_NE(LastError().find("count of threads -1"), std::string::npos) << LastError();
}

TEST_F(CalculationTest, CircuitsThatCannotBeComputedAreRefusedNamingCircuitAndPlace)
{
    EXPECT_NE(Refusal().find("\"MainCircuit\" is empty"), std::string::npos) << LastError();

    VUMAppendReference(circuit, Element("Cyl", "Cylinder"));
    VUMAppendReference(circuit, nullptr);
    EXPECT_NE(Refusal().find("\"MainCircuit\" holds an empty place at position 2"),
              std::string::npos)
        << LastError();

    VUMRemoveAllReferences(circuit);
    VUMHandle a = VUMCreateCircuit(simulator, "A");
    VUMHandle b = VUMCreateCircuit(simulator, "B");
    VUMAppendReference(circuit, a);
    VUMAppendReference(a, b);
    VUMAppendReference(b, a);
    EXPECT_NE(Refusal().find("contains itself"), std::string::npos) << LastError();
}

// The cone's radius named a cylinder outside the circuit; with the cylinder gone the radius keeps
// its value, and so the curve stays the same to the last digit.
TEST_F(CalculationTest, DestroyingANamedElementLeavesTheCurveAsItWas)
{
    VUMHandle cyl = Element("Cyl", "Cylinder");
    VUMAppendReference(circuit, Element("Cone", "Cone"));
    VUMAppendReference(circuit, Element("Term", "TerminationModel"));
    Set("Cyl.radius = 0.7; Cone.r2 = Cyl.radius * 3; Cone.r1 = Cyl.radius / 3");
    const std::vector<VUMTriple> before = Curve(circuit);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(VUMDestroyElement(simulator, cyl));
    const std::vector<VUMTriple> after = Curve(circuit);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(after[k].re, before[k].re) << before[k].frequency;
        EXPECT_EQ(after[k].im, before[k].im) << before[k].frequency;
    }
}

TEST_F(CalculationTest, DestroyedElementsAndCircuitsLeaveEveryCircuit)
{
    VUMHandle cyl = Element("Cyl", "Cylinder");
    VUMHandle branch = VUMCreateCircuit(simulator, "Branch");
    VUMAppendReference(circuit, cyl);
    VUMAppendReference(circuit, branch);
    VUMAppendReference(branch, cyl);
    ASSERT_TRUE(VUMDestroyElement(simulator, cyl));
    EXPECT_NE(Refusal().find("\"Branch\" is empty"), std::string::npos) << LastError();
    ASSERT_TRUE(VUMDestroyCircuit(simulator, branch));
    EXPECT_NE(Refusal().find("\"MainCircuit\" is empty"), std::string::npos) << LastError();
}

TEST_F(CalculationTest, CurveLivesUntilTheCircuitsNextCalculation)
{
    Pipe("Zorumski");
    VUMHandle first = VUMInputImpedance(circuit);
    ASSERT_NE(first, nullptr) << LastError();
    EXPECT_STREQ(VUMGetName(first), "InputImpedance");
    EXPECT_EQ(VUMFindProperty(circuit, "InputImpedance"), first);
    VUMHandle value = VUMGetValue(first);
    const int length = VUMGetLength(value);
    EXPECT_EQ(length, 896); // 10, 12, ..., 1800 Hz

    std::vector<VUMTriple> copy(length);
    EXPECT_EQ(VUMGetTriples(value, nullptr, 0), length);
    EXPECT_EQ(VUMGetTriples(value, copy.data(), length), length);
    EXPECT_EQ(copy[7].re, VUMGetTriple(value, 7).re);
    EXPECT_EQ(VUMGetTriple(value, length).frequency, 0);
    EXPECT_NE(LastError().find("index"), std::string::npos);

    VUMHandle second = VUMInputImpedance(circuit);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VUMGetLength(value), 0);
    EXPECT_NE(LastError().find("invalid handle"), std::string::npos);
    ASSERT_TRUE(VUMDestroyCircuit(simulator, circuit));
    EXPECT_EQ(VUMGetName(second), nullptr);
}

// Progress reports, recorded by a plain function as the C interface requires.
struct ProgressLog
{
    std::vector<double> fractions;
    std::thread::id thread;
    bool sameThread = true;
    int answerFalseAfter = -1; // calls answered true before the first false; -1: never false
    std::string message;
};
ProgressLog progressLog;

bool RecordProgress(double fraction, const char* message)
{
    if (std::this_thread::get_id() != progressLog.thread)
        progressLog.sameThread = false;
    progressLog.fractions.push_back(fraction);
    progressLog.message = message ? message : "";
    const int calls = static_cast<int>(progressLog.fractions.size());
    return progressLog.answerFalseAfter < 0 || calls <= progressLog.answerFalseAfter;
}

void ExpectSteadyProgress(VUMHandle circuit)
{
    progressLog = ProgressLog{};
    progressLog.thread = std::this_thread::get_id();
    ASSERT_TRUE(VUMSetProgressFunction(RecordProgress));
    ASSERT_NE(VUMInputImpedance(circuit), nullptr) << VUMGetLastErrorMessage();
    ASSERT_FALSE(progressLog.fractions.empty());
    EXPECT_TRUE(progressLog.sameThread);
    EXPECT_EQ(progressLog.fractions.back(), 1.0);
    double previous = 0;
    for (double fraction : progressLog.fractions) {
        EXPECT_GE(fraction, previous);
        EXPECT_LE(fraction - previous, 0.01 + 1e-12);
        previous = fraction;
    }
    EXPECT_NE(progressLog.message.find("MainCircuit"), std::string::npos);
}

TEST_F(CalculationTest, ProgressIsReportedFromTheCallingThreadAtLeastEveryPercent)
{
    Pipe("Zorumski");
    Set("LowerFrequencyLimit = 0; HigherFrequencyLimit = 20000; FrequencyStep = 0.5");
    ExpectSteadyProgress(circuit);
}

// A multimodal sweep first integrates its ducts at a few frequencies of the band; that
// preparation is part of the progress, which still moves by at most a percent at a time.
TEST_F(CalculationTest, ProgressOfAMultimodalSweepIncludesItsPreparation)
{
    VUMAppendReference(circuit, Element("Cone", "Cone"));
    VUMAppendReference(circuit, Element("Term", "TerminationModel"));
    Set("Cone.length = 30; Cone.r1 = 0.5; Cone.r2 = 3; Term.termination = Zorumski; "
        "NumberOfModes = 6; LowerFrequencyLimit = 0; HigherFrequencyLimit = 2000; "
        "FrequencyStep = 2");
    ExpectSteadyProgress(circuit);
}

TEST_F(CalculationTest, FalseFromTheProgressFunctionCancelsTheCalculation)
{
    // A long chain over many frequencies: far more work than the first report covers.
    for (int k = 0; k < 40; ++k)
        VUMAppendReference(circuit, Element(("C" + std::to_string(k)).c_str(), "Cone"));
    Set("LowerFrequencyLimit = 0.1; HigherFrequencyLimit = 100000; FrequencyStep = 0.1");
    progressLog = ProgressLog{};
    progressLog.thread = std::this_thread::get_id();
    progressLog.answerFalseAfter = 1;
    ASSERT_TRUE(VUMSetProgressFunction(RecordProgress));
    EXPECT_EQ(VUMInputImpedance(circuit), nullptr);
    EXPECT_EQ(LastError(), "The calculation was cancelled.");
    ASSERT_EQ(progressLog.fractions.size(), 2u) << "no report after the false answer";
    EXPECT_LT(progressLog.fractions.back(), 0.5);
    EXPECT_EQ(VUMFindProperty(circuit, "InputImpedance"), nullptr);
}

// A search calls it thousands of times, perhaps while a sweep elsewhere reports to the function.
TEST_F(CalculationTest, ACalculationAtGivenFrequenciesReportsNoProgress)
{
    Pipe("Zorumski");
    progressLog = ProgressLog{};
    progressLog.thread = std::this_thread::get_id();
    progressLog.answerFalseAfter = 0;
    ASSERT_TRUE(VUMSetProgressFunction(RecordProgress));
    std::vector<double> frequencies(20000);
    for (std::size_t k = 0; k < frequencies.size(); ++k)
        frequencies[k] = 10 + 0.1 * static_cast<double>(k);
    EXPECT_NE(VUMInputImpedanceAt(circuit, frequencies.data(), int(frequencies.size()), 0),
              nullptr)
        << LastError();
    EXPECT_TRUE(progressLog.fractions.empty());
    VUMSetProgressFunction(nullptr);
}

TEST_F(CalculationTest, EngineRefusalBecomesTheLastError)
{
    VUMAppendReference(circuit, Element("Term", "TerminationModel"));
    VUMAppendReference(circuit, Element("Cyl", "Cylinder"));
    EXPECT_EQ(VUMInputImpedance(circuit), nullptr);
    EXPECT_FALSE(LastError().empty());
}

} // namespace
