// The tuning table: each row is what the fingering's curve gives when its holes are set by hand,
// for a reed's table at the peaks and a flute's at the minima; what no resonance answers is told
// as unknown; the holes are given back their states.
#include "woodwind_document.h"

#include <design/fingering.h>
#include <design/tuning_table.h>
#include <formats/library_circuit.h>
#include <formats/note_names.h>
#include <formats/resonances.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace design {
namespace {

// Runs each TEST_P twice, once with impedance peaks and once with minima, on a circuit built
// afresh from the Woodwind document. TuningTable gives the rows under test; ByHand sets the same
// holes itself, reads the circuit's impedance curve and counts extrema up to the register, so the
// two results can be compared. Both change hole states in the one simulator, so a test takes its
// table before it calls ByHand.
class TuningTableTest : public ::testing::TestWithParam<format::SoundingExtremum>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(VUMRootObject(), nullptr);
        simulator = VUMCreateSimulator("Tuning", "FrequencyDomain", "MultiModal");
        document = Woodwind(GetParam());
        format::ApplyCircuitSettings(simulator, document.Settings);
        elements = format::CreateCircuitElements(simulator, document);
        circuit = format::AssembleDocumentCircuit(simulator, document, elements, "Tube",
                                                  [](const std::string&) {})
                      .Main;
    }
    void TearDown() override { VUMRootDestroy(); }

    // The register's extremum of the curve with the holes set by hand.
    format::Resonance ByHand(const std::string& holes, int reg)
    {
        // The states stay set after the call, so each string passed in names both holes and
        // nothing carries over from the row before.
        EXPECT_NE(VUMSetParameter(simulator, holes.c_str()), nullptr) << holes;
        const VUMHandle value = VUMGetValue(VUMInputImpedance(circuit));
        // The first call, without a buffer, only returns the number of points; the second fills
        // the vector sized from it.
        std::vector<VUMTriple> points(VUMGetTriples(value, nullptr, 0));
        VUMGetTriples(value, points.data(), int(points.size()));
        std::vector<double> f;
        std::vector<std::complex<double>> z;
        for (const VUMTriple& p : points) {
            f.push_back(p.frequency);
            z.emplace_back(p.re, p.im);
        }
        // The flag is used twice: it asks FindResonances for minima, and it picks the kind that is
        // counted below.
        const bool minima = GetParam() == format::SoundingExtremum::Minimum;
        int seen = 0;
        // The kind is tested before ++seen, so extrema of the other kind don't use up a register
        // number. Register 2 is the second match, in the order FindResonances lists them.
        for (const format::Resonance& r : format::FindResonances(f, z, {minima, 440}))
            if ((r.Kind == format::ResonanceKind::Minimum) == minima && ++seen == reg)
                return r;
        ADD_FAILURE() << "no resonance " << reg;
        return {};
    }

    // Gives the whole definition, such as "H1.state = Closed", not the bare value.
    std::string State(const char* hole)
    {
        return VUMGetDefinitionString(VUMFindDataProperty(elements.at(hole), "state", nullptr));
    }

    VUMHandle simulator = nullptr, circuit = nullptr;
    format::CircuitDocument document;
    format::CircuitElements elements;
};

TEST_P(TuningTableTest, EachRowIsWhatItsFingeringPlaysWhenSetByHand)
{
    const std::vector<TuningRow> rows = TuningTable(simulator, circuit, document, elements, 1);
    // One row for each fingering of the document. The loop below stops at four because the fifth,
    // "beyond the range", has no resonance to compare.
    ASSERT_EQ(rows.size(), 5u);
    // The holes keep their states afterwards: H1 closed as written, H2 open by default.
    EXPECT_EQ(State("H1"), "H1.state = Closed");
    EXPECT_EQ(State("H2"), "H2.state = Open");
    // The holes a fingering does not name keep the block's state.
    const char* const byHand[] = {"H1.state = Closed; H2.state = Closed",
                                  "H1.state = Closed; H2.state = Open",
                                  "H1.state = Open; H2.state = Open",
                                  "H1.state = Closed; H2.state = Closed"};
    // The last row has the same holes as the first and differs only in its register, so it checks
    // that the second extremum is taken.
    const int registers[] = {1, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].Fingering);
        const format::Resonance expected = ByHand(byHand[i], registers[i]);
        // Compared without a tolerance: both sides must come from the same curve, hole for hole.
        EXPECT_EQ(rows[i].Frequency, expected.Frequency);
        EXPECT_EQ(rows[i].Q, expected.Q);
        EXPECT_EQ(rows[i].Magnitude, expected.Magnitude);
        // For example, 171 Hz played against a target of 170 Hz is about 10 cents sharp.
        EXPECT_DOUBLE_EQ(rows[i].Cents, 1200 * std::log2(rows[i].Frequency / rows[i].TargetFrequency));
    }
    // Opening holes raises the note.
    EXPECT_LT(rows[0].Frequency, rows[1].Frequency);
    EXPECT_LT(rows[1].Frequency, rows[2].Frequency);
}

TEST_P(TuningTableTest, TargetsAreReadAsNotesOrHertz)
{
    const std::vector<TuningRow> rows = TuningTable(simulator, circuit, document, elements, 1);
    EXPECT_EQ(rows[0].Note, "C#3");
    EXPECT_DOUBLE_EQ(rows[0].TargetFrequency, *format::NoteFrequency("C#3"));
    // This row is given in hertz with an empty note name, so the frequency must pass through
    // unchanged and the name be filled in.
    EXPECT_EQ(rows[1].TargetFrequency, 170);
    EXPECT_EQ(rows[1].Note, format::NearestNote(170).Name); // the nearest note of a frequency
}

TEST_P(TuningTableTest, ARegisterBeyondTheRangeIsUnknown)
{
    // The last fingering asks for register 40. A 60 cm tube has a peak roughly every 290 Hz, so
    // the curve to 1500 Hz holds only a handful.
    const TuningRow row = TuningTable(simulator, circuit, document, elements, 1).back();
    EXPECT_EQ(row.Fingering, "beyond the range");
    EXPECT_TRUE(std::isnan(row.Frequency) && std::isnan(row.Cents) && std::isnan(row.Q) &&
                std::isnan(row.Magnitude));
    std::ostringstream csv;
    WriteTuningCsv(csv, {row});
    // Unknown values become empty fields rather than "nan", while the note and its target are
    // still written.
    EXPECT_EQ(csv.str(), "fingering,note,target_hz,frequency,cents,q,magnitude\n"
                         "beyond the range,A4,440,,,,\n");
}

INSTANTIATE_TEST_SUITE_P(Extrema, TuningTableTest,
                         ::testing::Values(format::SoundingExtremum::Peak,
                                           format::SoundingExtremum::Minimum));

TEST(Fingerings, AnUnknownNameIsToldWithTheNamesThereAre)
{
    format::FingeringTable table;
    table.Rows = {{"E3", {"E3", 0}, 1, {}}, {"F3", {"F3", 0}, 1, {}}};
    // Comparing addresses shows that the row of the table itself is returned, not a copy.
    EXPECT_EQ(&FindFingering(table, "F3"), &table.Rows[1]);
    EXPECT_THAT([&] { FindFingering(table, "G3"); },
                ::testing::ThrowsMessage<std::invalid_argument>(
                    ::testing::HasSubstr("no fingering named \"G3\" (it has E3, F3)")));
}

TEST(Fingerings, ANameHoldingACommaIsQuotedInTheCsv)
{
    TuningRow row;
    // The name holds a comma and quotes: the field must be put in quotes and each quote inside it
    // doubled.
    row.Fingering = "forked, \"long\"";
    row.Note = "E3";
    row.TargetFrequency = 164.8;
    row.Frequency = row.Cents = row.Q = row.Magnitude = 1;
    std::ostringstream csv;
    WriteTuningCsv(csv, {row});
    // The leading line break ties the match to the start of a row, after the header line.
    EXPECT_THAT(csv.str(), ::testing::HasSubstr("\n\"forked, \"\"long\"\"\",E3,164.8,1,1,1,1\n"));
}

} // namespace
} // namespace design
