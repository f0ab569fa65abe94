// The optimiser: a design whose own notes are its targets is found again from a perturbed start,
// locally and globally; the progress function sees each evaluation and stops the search at
// once; what cannot be played or calculated counts as a finite penalty.
#include "woodwind_document.h"

#include <cmath>
#include <design/document_circuit.h>
#include <design/measured_targets.h>
#include <design/optimiser.h>
#include <design/tuning_objective.h>
#include <formats/impedance_csv.h>
#include <formats/note_names.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace design {
namespace {

// Each test works with a library root of its own. The circuits a test holds as locals are gone
// before TearDown destroys the root.
class OptimiserTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(VUMRootObject(), nullptr); }
    void TearDown() override { VUMRootDestroy(); }
};

// Replaces a parameter's text in place. A block or parameter that is not found is passed over
// without a word, so a misspelt name would leave the document as it was.
void Set(format::CircuitDocument& document, const std::string& block, const std::string& name,
         const std::string& value)
{
    for (format::CircuitBlock& b : document.Blocks)
        if (b.Name == block)
            for (format::CircuitParameter& parameter : b.Parameters)
                if (parameter.Name == name)
                    parameter.Value = value;
}

// The woodwind with its four playable fingerings aimed at what the design plays, and three of
// its dimensions free.
format::CircuitDocument Tuned()
{
    format::CircuitDocument document = Woodwind(format::SoundingExtremum::Peak);
    document.Fingerings->Rows.pop_back(); // the register beyond the range
    document.Optimise = format::OptimisationProblem{
        {{"Tube", "length", 20, 40}, {"Mid", "length", 5, 25}, {"H2", "radius", 0.2, 0.5}}};
    // How far each fingering sounds from its written note, in cents, with the free values in the
    // order of the Free list above: Tube.length, Mid.length, H2.radius.
    const std::vector<double> deviations =
        TuningObjective(document, "Tube", 1).Deviations({30, 15, 0.35});
    for (std::size_t i = 0; i < deviations.size(); ++i) {
        format::Fingering& row = document.Fingerings->Rows[i];
        // A row gives its note by name or, where the name is empty, by frequency.
        const double target = row.Note.Name.empty() ? row.Note.Frequency
                                                    : *format::NoteFrequency(row.Note.Name);
        // Moves the target by its deviation, 1200 cents being an octave: 440 Hz with +100 cents
        // becomes about 466.2 Hz. The name is emptied so that the frequency counts. Afterwards the
        // deviations at 30, 15 and 0.35 are zero, which makes these values the known answer.
        row.Note = {"", target * std::pow(2, deviations[i] / 1200)};
    }
    return document;
}

format::CircuitDocument Perturbed()
{
    // All three values are off, 27 for 30, 17.5 for 15 and 0.3 for 0.35, yet inside the bounds
    // that Tuned sets.
    format::CircuitDocument document = Tuned();
    Set(document, "Tube", "length", "27");
    Set(document, "Mid", "length", "17.5");
    Set(document, "H2", "radius", "0.3");
    return document;
}

TEST_F(OptimiserTest, ADesignIsFoundAgainFromAPerturbedStart)
{
    for (const bool global : {false, true}) {
        SCOPED_TRACE(global ? "global" : "local");
        const OptimisationResult result = Optimise(Perturbed(), "Tube", {global, 0, 0});
        ASSERT_EQ(result.Values.size(), 3u);
        // In the order of the Free list. The tolerance is relative: 0.03 on the Tube's length but
        // 0.00035 on the hole's radius.
        const double expected[] = {30, 15, 0.35};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(result.Values[i].After, expected[i], 1e-3 * expected[i])
                << result.Values[i].Block;
        EXPECT_EQ(result.Values[0].Before, 27);
        ASSERT_EQ(result.After.size(), 4u);
        for (const TuningRow& row : result.After)
            EXPECT_LT(std::abs(row.Cents), 0.1) << row.Fingering;
        // Shows that the start really was out of tune, so the small deviations after the search
        // are its own work.
        EXPECT_GT(std::abs(result.Before[0].Cents), 10);
        EXPECT_FALSE(result.Cancelled);
        EXPECT_GT(result.Evaluations, 10);
        // The tuned document is the start with the free values written anew.
        format::CircuitDocument expectedDocument = Perturbed();
        // The values have to be written with CsvNumber, as the documents are compared by their
        // texts.
        for (const OptimisedValue& value : result.Values)
            Set(expectedDocument, value.Block, value.Parameter, format::CsvNumber(value.After));
        EXPECT_EQ(result.Tuned, expectedDocument);
    }
}

TEST_F(OptimiserTest, FalseFromTheProgressFunctionStopsAtThatEvaluation)
{
    for (const bool global : {false, true}) {
        std::vector<OptimisationProgress> seen;
        const OptimisationResult result =
            Optimise(Perturbed(), "Tube", {global, 1, 0}, [&](const OptimisationProgress& p) {
                // Returns true six times and false at the seventh call. Exactly seven entries then
                // prove that no evaluation followed the refusal, in the local search as in the
                // global one.
                seen.push_back(p);
                return seen.size() < 7;
            });
        EXPECT_TRUE(result.Cancelled);
        EXPECT_EQ(result.Evaluations, 7);
        ASSERT_EQ(seen.size(), 7u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].Evaluations, static_cast<int>(i) + 1);
            EXPECT_LE(seen[i].MeanCents, seen[i].WorstCents);
        }
    }
}

TEST_F(OptimiserTest, WhatCannotBePlayedOrCalculatedIsAFinitePenalty)
{
    format::CircuitDocument document = Tuned();
    // A register this high cannot be played. Only that row gets the penalty; the others keep the
    // zero deviation that Tuned gave them.
    document.Fingerings->Rows[3].Register = 40;
    TuningObjective objective(document, "Tube", 2);
    const std::vector<double> deviations = objective.Deviations({30, 15, 0.35});
    EXPECT_EQ(deviations[3], TuningObjective::PenaltyCents);
    EXPECT_LT(std::abs(deviations[0]), 1e-6);
    // Each squared deviation counts by its fingering's weight.
    document.Fingerings->Rows[1].Weight = 2;
    document.Fingerings->Rows[3].Weight = 0;
    // By hand: 3 squared is 9, -1 squared counts twice, 0.5 squared is 0.25, and the penalty has
    // weight 0, so the cost is 11.25.
    const std::vector<double> off = {3, -1, 0.5, TuningObjective::PenaltyCents};
    EXPECT_DOUBLE_EQ(TuningObjective(document, "Tube", 1).Cost(off), 9 + 2 * 1 + 0.25);
    // Back to equal weights, so that the row that cannot be played takes part in the search below.
    document.Fingerings->Rows[1].Weight = document.Fingerings->Rows[3].Weight = 1;
    // A hole wider than its bore is refused by the library: every fingering is penalised.
    format::CircuitDocument wide = document;
    // Raises the upper bound so that the radius of 1.2 tried next lies within it; the penalty then
    // comes from the calculation, not from the bounds.
    wide.Optimise->Free[2].Max = 1.5;
    for (const double cents : TuningObjective(wide, "Tube", 1).Deviations({30, 15, 1.2}))
        EXPECT_EQ(cents, TuningObjective::PenaltyCents);

    const OptimisationResult result = Optimise(document, "Tube", {false, 0, 200});
    for (const OptimisedValue& value : result.Values)
        EXPECT_TRUE(std::isfinite(value.After)) << value.Block;
    // The penalty serves the search alone. In the result, a fingering that cannot be played has no
    // number of cents, while the other three are still tuned.
    EXPECT_TRUE(std::isnan(result.After[3].Cents));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(std::abs(result.After[i].Cents), 0.5) << result.After[i].Fingering;
}

// A pipe and a bell ending unflanged, 20-1500 Hz.
format::CircuitDocument Bore(const char* pipe, const char* bell, const char* r2)
{
    // The dimensions come in as text, as a document stores them. The bell's r1 follows the pipe's
    // radius by an expression, so the two always join without a step.
    format::CircuitDocument document;
    document.Settings = {{"LowerFrequencyLimit", "20"}, {"HigherFrequencyLimit", "1500"},
                         {"FrequencyStep", "1"}};
    document.Blocks = {
        {"Pipe", "Cylinder", 0, 0, {{"length", pipe}, {"radius", "0.75"}}},
        {"Bell", "Cone", 0, 0, {{"length", bell}, {"r1", "Pipe.radius"}, {"r2", r2}}},
        {"End", "TerminationModel", 0, 0, {{"termination", "Unflanged"}}}};
    document.Wires = {{"Pipe", 0, "Bell", 0}, {"Bell", 0, "End", 0}};
    return document;
}

// The curve of a known bore with 1 % of noise on it, as a measurement would give it, is the
// target: the bore's dimensions are found again from a guess, and the noise's wiggles are no
// resonances.
TEST_F(OptimiserTest, AKnownBoreIsFoundAgainFromItsNoisyCurve)
{
    const DocumentCircuit known(Bore("40", "20", "2"), "Pipe");
    const VUMHandle value = VUMGetValue(VUMInputImpedance(known.Circuit()));
    // The first call, with no buffer, only tells the number of points; the second fills the vector
    // made to that size.
    std::vector<VUMTriple> points(VUMGetTriples(value, nullptr, 0));
    VUMGetTriples(value, points.data(), static_cast<int>(points.size()));
    // A fixed seed gives the same noise at each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 0.01);
    format::MeasuredCurve measured;
    for (const VUMTriple& point : points) {
        measured.Frequencies.push_back(point.frequency);
        // The factor is real: it changes the magnitude by about 1 % and leaves the phase alone.
        measured.Impedances.push_back(std::complex<double>(point.re, point.im) *
                                      (1 + noise(random)));
    }
    // The total length, 36 + 24, is the same 60 as the known bore's, so the search has to find the
    // division between pipe and bell and not just the sum.
    format::CircuitDocument guess = Bore("36", "24", "1.5");
    guess.Fingerings = MeasuredTargets(measured, format::SoundingExtremum::Peak);
    // Wiggles taken for resonances would give more rows than these five.
    ASSERT_EQ(guess.Fingerings->Rows.size(), 5u); // the peaks below 1500 Hz
    guess.Optimise = format::OptimisationProblem{
        {{"Pipe", "length", 20, 60}, {"Bell", "length", 5, 40}, {"Bell", "r2", 1, 4}}};
    const OptimisationResult result = Optimise(guess, "Pipe");
    const double expected[] = {40, 20, 2};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(result.Values[i].After, expected[i], 0.005 * expected[i])
            << result.Values[i].Block << "." << result.Values[i].Parameter;
}

TEST_F(OptimiserTest, AProblemThatCannotBeSolvedIsRefusedClearly)
{
    format::CircuitDocument none = Perturbed();
    none.Optimise->Free.clear();
    EXPECT_THAT([&] { Optimise(none, "Tube"); },
                ::testing::ThrowsMessage<std::invalid_argument>(
                    ::testing::HasSubstr("no free parameters")));
    format::CircuitDocument expression = Perturbed();
    // Mid.length is one of the free parameters, and a free one must be a plain number to start
    // from. The error quotes the expression so that the user can find it.
    Set(expression, "Mid", "length", "Tube.length / 2");
    EXPECT_THAT([&] { Optimise(expression, "Tube"); },
                ::testing::ThrowsMessage<format::CircuitFileError>(
                    ::testing::HasSubstr("\"Tube.length / 2\", not a number")));
    format::CircuitDocument noTable = Perturbed();
    // Without a table there are no notes to aim at, so the problem is refused although its free
    // parameters are in order.
    noTable.Fingerings.reset();
    EXPECT_THROW(Optimise(noTable, "Tube"), std::invalid_argument);
}

} // namespace
} // namespace design
