// The playing frequency: a lossless cylinder's resonances where the tangent laws put them, a
// lossy woodwind's where its tuning table finds them on the grid, nothing where the register
// has no resonance.
#include "../vum/api/plane_wave_reference.h"
#include "woodwind_document.h"

#include <cmath>
#include <design/document_circuit.h>
#include <design/fingering.h>
#include <design/playing_frequency.h>
#include <design/tuning_table.h>
#include <gtest/gtest.h>

namespace design {
namespace {

class PlayingFrequencyTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(VUMRootObject(), nullptr); }
    void TearDown() override { VUMRootDestroy(); }
};

format::CircuitDocument Pipe(const char* termination)
{
    format::CircuitDocument document;
    document.Settings = {{"Losses", "0"}};
    document.Blocks = {{"Pipe", "Cylinder", 0, 0, {{"length", "60"}, {"radius", "0.75"}}},
                       {"End", "TerminationModel", 0, 0, {{"termination", termination}}}};
    document.Wires = {{"Pipe", 0, "End", 0}};
    return document;
}

// An open end (p = 0) resonates at odd quarter waves and is least at half waves; a rigid end
// the other way round. The search starts 50 cents off.
TEST_F(PlayingFrequencyTest, LosslessCylinderPlaysWhereTheTangentLawsPutIt)
{
    const double quarterWave = reference::SoundSpeed(20) / (4 * 0.6);
    struct Case
    {
        const char* termination;
        format::SoundingExtremum extremum;
        int reg;
        double quarterWaves;
    };
    const Case cases[] = {
        {"Reflecting", format::SoundingExtremum::Peak, 1, 1},
        {"Reflecting", format::SoundingExtremum::Peak, 3, 5},
        {"Reflecting", format::SoundingExtremum::Minimum, 1, 2},
        {"Reflecting", format::SoundingExtremum::Minimum, 2, 4},
        {"Closed", format::SoundingExtremum::Peak, 2, 4},
        {"Closed", format::SoundingExtremum::Minimum, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.termination) + " register " + std::to_string(c.reg));
        const DocumentCircuit pipe(Pipe(c.termination), "Pipe");
        const double expected = c.quarterWaves * quarterWave;
        const std::optional<double> found = PlayingFrequency(
            pipe.Circuit(), {expected * std::pow(2, 50 / 1200.0), c.reg, c.extremum, 10, 1});
        ASSERT_TRUE(found);
        EXPECT_NEAR(*found, expected, 1e-9 * expected);
    }
}

// Each fingering's playing frequency is its tuning table's, found on a 1 Hz grid there; the
// search starts 30 cents off.
TEST_F(PlayingFrequencyTest, LossyWoodwindPlaysWhatItsTuningTableFinds)
{
    for (const format::SoundingExtremum extremum :
         {format::SoundingExtremum::Peak, format::SoundingExtremum::Minimum}) {
        const format::CircuitDocument document = Woodwind(extremum);
        const DocumentCircuit woodwind(document, "Tube");
        const std::vector<TuningRow> rows = TuningTable(
            woodwind.Simulator(), woodwind.Circuit(), document, woodwind.Elements(), 1);
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const format::Fingering& fingering = document.Fingerings->Rows[i];
            SCOPED_TRACE(fingering.Name);
            woodwind.Assign(FingeringAssignment(fingering));
            const std::optional<double> found = PlayingFrequency(
                woodwind.Circuit(), {rows[i].Frequency * std::pow(2, 30 / 1200.0),
                                     fingering.Register, extremum,
                                     woodwind.Number("", "LowerFrequencyLimit"), 1});
            ASSERT_TRUE(found);
            EXPECT_NEAR(*found, rows[i].Frequency, 0.002);
            woodwind.Assign("H1.state = Closed; H2.state = Open");
        }
    }
}

TEST_F(PlayingFrequencyTest, ARegisterWithoutAResonanceBelowAnOctaveAboveTheTargetIsNone)
{
    const DocumentCircuit pipe(Pipe("Reflecting"), "Pipe");
    // Peaks at 143, 429, 715 Hz: the third lies more than an octave above 300 Hz.
    EXPECT_FALSE(PlayingFrequency(pipe.Circuit(), {300, 3, format::SoundingExtremum::Peak, 10, 1}));
    EXPECT_TRUE(PlayingFrequency(pipe.Circuit(), {400, 3, format::SoundingExtremum::Peak, 10, 1}));
}

} // namespace
} // namespace design
