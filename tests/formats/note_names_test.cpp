// Note names and cents against the equal-tempered frequencies of published tables (A4 = 440 Hz
// unless given).
#include <cmath>
#include <formats/note_names.h>
#include <gtest/gtest.h>
#include <limits>

namespace format {
namespace {

TEST(NoteNames, NearestNoteAndCents)
{
    struct Case
    {
        double Frequency, A4;
        const char* Name;
        double Cents;
    };
    const Case cases[] = {
        {440.0, 440, "A4", 0},         {261.6256, 440, "C4", 0},  {466.1638, 440, "A#4", 0},
        {27.5, 440, "A0", 0},          {4186.009, 440, "C8", 0},  {82.40689, 440, "E2", 0},
        {16.35160, 440, "C0", 0},      {8.175799, 440, "C-1", 0}, {415.0, 415, "A4", 0},
        {440.0, 415, "A#4", 1.271},    // 440 / 415 is 101.271 cents
        {450.0, 440, "A4", 38.906},    // 1200 log2(450 / 440)
        {430.0, 440, "A4", -39.800},   // 1200 log2(430 / 440)
        {452.8930, 440, "A#4", -50.0}, // a quarter tone above A4 is named by the upper note
        {493.8833, 440, "B4", 0},      {254.0, 440, "B3", 48.79}, // 51.2 cents below C4
    };
    for (const Case& c : cases) {
        const NoteName note = NearestNote(c.Frequency, c.A4);
        EXPECT_EQ(note.Name, c.Name) << c.Frequency << " Hz";
        EXPECT_NEAR(note.Cents, c.Cents, 0.01) << c.Frequency << " Hz";
    }
}

TEST(NoteNames, NoNoteForFrequenciesThatAreNotPositive)
{
    for (double f : {0.0, -440.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(NearestNote(f).Name, "");
        EXPECT_TRUE(std::isnan(NearestNote(f).Cents));
    }
}

TEST(NoteNames, CentsFromTheNearestWholeNumber)
{
    struct Case
    {
        double Ratio, Cents;
    };
    // 1200 log2(ratio / harmonic): 2.05 / 2 is 42.749 cents, 2.95 / 3 is -29.097, a ratio
    // below one is measured from 1.
    for (const Case c : {Case{1, 0}, Case{3, 0}, Case{2.05, 42.749}, Case{2.95, -29.097},
                         Case{0.9, -182.404}, Case{7.0 * std::pow(2, 10 / 1200.0), 10}}) {
        EXPECT_NEAR(CentsFromNearestHarmonic(c.Ratio), c.Cents, 0.001) << c.Ratio;
    }
    EXPECT_TRUE(std::isnan(CentsFromNearestHarmonic(0)));
}

} // namespace
} // namespace format

namespace format {
namespace {

TEST(NoteNames, NoteFrequencyReadsScientificPitchNotation)
{
    const struct
    {
        const char* name;
        double a4, hertz;
        const char* sharpName; // as NearestNote names it
    } cases[] = {
        {"A4", 440, 440, "A4"},
        {"C4", 440, 261.6255653005986, "C4"}, // middle C
        {"A#4", 440, 466.1637615180899, "A#4"},
        {"Bb4", 440, 466.1637615180899, "A#4"},
        {"C-1", 440, 8.175798915643707, "C-1"}, // MIDI note 0
        {"E3", 442, 442 * std::exp2(-17 / 12.0), "E3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NoteFrequency(c.name, c.a4));
        EXPECT_NEAR(*NoteFrequency(c.name, c.a4), c.hertz, 1e-9 * c.hertz);
        EXPECT_EQ(NearestNote(*NoteFrequency(c.name, c.a4), c.a4).Name, c.sharpName);
    }
    for (const char* text : {"", "A", "H4", "a4", "A#", "Ab#4", "A4x", "A123", "A 4", "A-"})
        EXPECT_FALSE(NoteFrequency(text)) << text;
}

} // namespace
} // namespace format
