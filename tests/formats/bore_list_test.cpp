// Cone segments made from bore lists, and the fixed 23-character scientific form of their texts.
#include <cmath>
#include <formats/bore_list.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace format {
namespace {

// Holds the outcome of one reading: the cones in the order the callback received them and the end
// that ReadBoreList returned. Tests look at both, because a reading that ends in an overflow still
// leaves the cones made before it.
struct BoreResult
{
    std::vector<ConeSegment> Cones;
    BoreListEnd End;
};

// Passes no file name and no list of warnings, so this is also the plain reading against which the
// warnings test checks its own cones.
BoreResult Read(const std::string& text)
{
    BoreResult result;
    result.End = ReadBoreList(text, [&](const ConeSegment& c) { result.Cones.push_back(c); });
    return result;
}

// Compares with ==, without tolerance. This suits values that a double holds exactly: a diameter
// of 11 gives the radius 5.5.
MATCHER_P3(IsCone, length, r1, r2, "")
{
    return arg.Length == length && arg.R1 == r1 && arg.R2 == r2;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(BoreList, EmptyListOrSinglePairMakesNothing)
{
    // A first pair only sets the reference, so a cone needs two pairs. The lone "5" is a position
    // without a diameter and still ends as EndOfText, not as a failure.
    for (const std::string text : {"", "  \n", "0 10", "0 10\n", "5"}) {
        const BoreResult result = Read(text);
        EXPECT_THAT(result.Cones, IsEmpty()) << text;
        EXPECT_EQ(result.End, BoreListEnd::EndOfText);
    }
}

TEST(BoreList, TwoPairsMakeOneConeWithTheExactText)
{
    const BoreResult result = Read("0 10\n100 12\n");
    ASSERT_THAT(result.Cones, ElementsAre(IsCone(100.0, 5.0, 6.0)));
    EXPECT_EQ(ConeAssignmentText("C", result.Cones[0]),
              "C.length =  1.00000000000000E+0002;C.r1 =  5.00000000000000E+0000;"
              "C.r2 =  6.00000000000000E+0000;");
}

TEST(BoreList, FirstPairIsTheReferenceUntested)
{
    EXPECT_THAT(Read("0 0 10 5").Cones, ElementsAre(IsCone(10.0, 0.0, 2.5)));
    // The length is 10 - (-5) = 15 and the first radius -2 / 2 = -1. In a later pair such a
    // diameter would be skipped.
    EXPECT_THAT(Read("-5 -2 10 4").Cones, ElementsAre(IsCone(15.0, -1.0, 2.0)));
}

// The pair 40 6 is measured from 10 2, the last one taken: 40 - 10 = 30, with the radii 1 and 3.
// Had 20 0 become the reference, the length would be 20.
TEST(BoreList, SkippedPairsDoNotBecomeTheReference)
{
    // 10 equals the reference position, 5 lies before it, 20 0 and 30 -1 have no diameter.
    EXPECT_THAT(Read("10 2  10 3  5 3  20 0  30 -1  40 6  50 8").Cones,
                ElementsAre(IsCone(30.0, 1.0, 3.0), IsCone(10.0, 3.0, 4.0)));
}

TEST(BoreList, OddCountEndsWithAPositionWithoutDiameter)
{
    EXPECT_THAT(Read("0 10 100 12 200").Cones, ElementsAre(IsCone(100.0, 5.0, 6.0)));
}

TEST(BoreList, LayoutOfTheNumbersDoesNotMatter)
{
    // Pairs come from the order of the numbers, not from the lines: tabs, blanks, a lone carriage
    // return and empty lines all separate alike. The diameter 11 serves twice, as the end of the
    // first cone and the start of the second.
    const std::vector<std::string> layouts = {
        "0 10\n50 11\n100 12\n",
        "0 10 50 11 100 12",
        "0\n10\n50\n11\n100\n12\n",
        "\t0\r\n10   50\r11\n\n100 12   ",
    };
    for (const std::string& text : layouts)
        EXPECT_THAT(Read(text).Cones, ElementsAre(IsCone(50.0, 5.0, 5.5), IsCone(50.0, 5.5, 6.0)))
            << text;
}

TEST(BoreList, ByteOrderMarkIsNotPartOfTheFirstNumber)
{
    // The literal is split because a hex escape takes every hex digit that follows it: the digit 5
    // would otherwise join the last byte of the mark.
    EXPECT_THAT(Read("\xEF\xBB\xBF"
                     "5 10 105 12")
                    .Cones,
                ElementsAre(IsCone(100.0, 5.0, 6.0)));
}

TEST(BoreList, CommaSeparatedValuesAreSingleMalformedTokens)
{
    // "0,10" reads 0 and "100,12" reads 100: a single pair (0, 100), so no cone.
    EXPECT_THAT(Read("0,10\n100,12\n").Cones, IsEmpty());
    // Four such tokens form the pairs (0, 100) and (200, 300).
    EXPECT_THAT(Read("0,10 100,12 200,15 300,14").Cones, ElementsAre(IsCone(200.0, 50.0, 150.0)));
}

TEST(BoreList, WhatIsReadDoubtfullyIsAWarningWithItsLine)
{
    const std::string comma = ": a comma is neither a decimal point nor a separator in a bore list";
    struct Case
    {
        std::string Text;
        std::vector<std::string> Warnings; // "line: reason"
    };
    // Lines count from 1; a lone carriage return ends a line and empty lines count. Warnings on
    // the numbers of a pair come before the one on the pair: "1 a" first reports "a" as 0, then
    // skips the pair 1, 0.
    const std::vector<Case> cases = {
        {"0 10\n100 12\n", {}},
        {"0 10\n1,5 12\n", {"2: \"1,5\" reads as 1" + comma}},
        {"0 10\r1 a\r",
         {"2: \"a\" reads as 0: it is not a number",
          "2: skipped: the pair 1, 0: its diameter is not greater than 0"}},
        {"10 2\n10 3\n5 3\n20 0\n30 -1\n40 6\n50",
         {"2: skipped: the pair 10, 3 repeats the position of the last one taken (a step in the "
          "bore is not read)",
          "3: skipped: the pair 5, 3: its position is not beyond the last one taken, 10",
          "4: skipped: the pair 20, 0: its diameter is not greater than 0",
          "5: skipped: the pair 30, -1: its diameter is not greater than 0",
          "7: skipped: the position 50 has no diameter after it"}},
        // A comment line is no comment in a bore list: its words read as numbers.
        {"# bore\r\n0 10\r\n100 12\r\n",
         {"1: \"#\" reads as 0: it is not a number", "1: \"bore\" reads as 0: it is not a number",
          "1: the first diameter, 0, is not greater than 0: the first cone starts with it",
          "2: skipped: the pair 0, 10 repeats the position of the last one taken (a step in the "
          "bore is not read)"}},
        {"\xEF\xBB\xBF"
         "0 10\n\n\t2,5e3 12",
         {"3: \"2,5e3\" reads as 2" + comma}},
        // Cut after 64 characters as the reader cuts it: "1,5" is the next token.
        {std::string(63, '9') + "11,5", {"1: \"1,5\" reads as 1" + comma}},
    };
    for (const Case& c : cases) {
        ImportWarnings found;
        std::vector<ConeSegment> cones;
        ReadBoreList(c.Text, [&](const ConeSegment& cone) { cones.push_back(cone); }, "bore.txt",
                     &found);
        std::vector<std::string> warnings;
        for (const ImportWarning& warning : found) {
            EXPECT_EQ(warning.File, "bore.txt");
            warnings.push_back(std::to_string(warning.LineNumber) + ": " + warning.Reason);
        }
        EXPECT_EQ(warnings, c.Warnings) << c.Text;
        // Telling changes nothing of what is read.
        const BoreResult unwarned = Read(c.Text);
        // The loop below indexes both lists with one counter, so unequal sizes must end the test
        // here.
        ASSERT_EQ(cones.size(), unwarned.Cones.size()) << c.Text;
        for (std::size_t i = 0; i < cones.size(); ++i)
            EXPECT_THAT(cones[i], IsCone(unwarned.Cones[i].Length, unwarned.Cones[i].R1,
                                         unwarned.Cones[i].R2));
    }
}

TEST(BoreList, OverlongTokenShiftsThePairing)
{
    // 70 digits read as 64 digits and then 111111, which becomes the next pair's position.
    const std::string digits(70, '1');
    // The pairs are (0, 10), (64 ones, 111111) and (5, 7). The last is skipped, as 5 does not lie
    // beyond the position before it, so one cone remains and its R2 is 111111 / 2.
    const BoreResult result = Read("0 10 " + digits + " 5 7");
    ASSERT_EQ(result.Cones.size(), 1u);
    EXPECT_DOUBLE_EQ(result.Cones[0].Length, std::stod(std::string(64, '1')));
    EXPECT_EQ(result.Cones[0].R2, 111111.0 / 2);
}

TEST(BoreList, OverflowStopsTheReadingKeepingWhatWasMade)
{
    // 1e400 does not fit a double, so the reading ends there: the cone up to 100 has been handed
    // out, and 300 16 makes none. In the second text each number fits, but the length 1.7e308 -
    // (-1.7e308) = 3.4e308 does not.
    const BoreResult result = Read("0 10 100 12 1e400 14 300 16");
    EXPECT_THAT(result.Cones, ElementsAre(IsCone(100.0, 5.0, 6.0)));
    EXPECT_EQ(result.End, BoreListEnd::Overflow);
    // A length beyond a double overflows as well.
    EXPECT_EQ(Read("-1.7e308 2 1.7e308 2").End, BoreListEnd::Overflow);
}

TEST(BoreList, FailureOfTheCallbackStopsTheReading)
{
    int made = 0;
    EXPECT_THROW(ReadBoreList("0 1 1 1 2 1 3 1",
                              [&](const ConeSegment&) {
                                  // Counts the failing call too. The four pairs would make three
                                  // cones; a count of 2 shows that no call follows the exception.
                                  if (++made == 2)
                                      throw std::runtime_error("refused");
                              }),
                 std::runtime_error);
    EXPECT_EQ(made, 2);
}

struct FormatCase
{
    double Value;
    std::string Text;
};

TEST(ScientificFormat, WritesSignFifteenDigitsAndFourDigitExponent)
{
    // The width is 1 sign column, 1 digit, the point, 14 decimals, E, the exponent's sign and 4
    // digits: 23. Zero of either sign gets a blank, and the texts for infinity and NaN are padded
    // on the left. Rounding may carry into the exponent, as 9999999999999995 shows with E+0016.
    const std::vector<FormatCase> cases = {
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {100, " 1.00000000000000E+0002"},
        {5, " 5.00000000000000E+0000"},
        {-5, "-5.00000000000000E+0000"},
        {0.1, " 1.00000000000000E-0001"},
        {-0.0015, "-1.50000000000000E-0003"},
        {123456789012345.0, " 1.23456789012345E+0014"},
        {1.0 / 3, " 3.33333333333333E-0001"},
        {2.0 / 3, " 6.66666666666667E-0001"},
        // Exact ties at the 16th digit round up, not to even.
        {1000000000000005.0, " 1.00000000000001E+0015"},
        {1000000000000015.0, " 1.00000000000002E+0015"},
        {1000000000000004.0, " 1.00000000000000E+0015"},
        {9999999999999995.0, " 1.00000000000000E+0016"},
        // Seventeen digits read "...50" but the exact binary value lies just above the tie
        // (1.000000000000005008e-3) or just below it (1.0000000000000049737e1).
        {0.001000000000000005, " 1.00000000000001E-0003"},
        {10.00000000000005, " 1.00000000000000E+0001"},
        {0.99999999999999999, " 1.00000000000000E+0000"},
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {4.9406564584124654e-324, " 4.94065645841247E-0324"},
        {1e-100, " 1.00000000000000E-0100"},
        {std::numeric_limits<double>::infinity(), "                   +Inf"},
        {std::nan(""), "                    Nan"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatScientific23(c.Value), c.Text) << c.Value;
        EXPECT_EQ(FormatScientific23(c.Value).size(), 23u);
    }
}

} // namespace
} // namespace format
