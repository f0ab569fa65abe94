// Measured impedance curves: the delimiters and the two ways of writing a complex number that
// measurement programs use, a header naming the columns in any order, and the refusals.
#include <cmath>
#include <formats/impedance_csv.h>
#include <formats/measured_impedance.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace format {
namespace {

struct Written
{
    const char* name;
    std::string text;
};

// Z = 3 + 4j at 100 Hz, 4j at 200 Hz and -2 at 300 Hz, written in each way.
const Written Texts[] = {
    {"CommasWithoutAHeader", "100,3,4\n200,0,4\n300,-2,0\n"},
    {"SemicolonsWithMagnitudeAndPhase",
     "Frequency (Hz);Magnitude;Phase (deg)\n100;5;53.13010235415598\n200;4;90\n300;2;180\n"},
    {"TabsWithTheColumnsInAnotherOrder",
     "# measured 2026-12-01\nim\tf\tre\n4\t100\t3\n4\t200\t0\n\n0\t300\t-2\n"},
    {"SpacesAndWindowsLineEnds", "  100   3  4\r\n200 0 +4\r\n300 -2 0\r\n"},
};

class MeasuredImpedanceText : public ::testing::TestWithParam<Written>
{
};

TEST_P(MeasuredImpedanceText, ReadsAsTheCurveItHolds)
{
    const MeasuredImpedance curve = ReadMeasuredImpedance(GetParam().text);
    EXPECT_EQ(curve.Frequencies, (std::vector<double>{100, 200, 300}));
    const std::complex<double> expected[] = {{3, 4}, {0, 4}, {-2, 0}};
    ASSERT_EQ(curve.Impedances.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(curve.Impedances[i].real(), expected[i].real(), 1e-12);
        EXPECT_NEAR(curve.Impedances[i].imag(), expected[i].imag(), 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasuredImpedanceText, ::testing::ValuesIn(Texts),
                         [](const ::testing::TestParamInfo<Written>& info) {
                             return info.param.name;
                         });

// vum-impedance's own CSV, with its five columns, reads back as the curve it wrote.
TEST(MeasuredImpedance, TheCurvesOwnCsvReadsBack)
{
    const std::vector<double> frequencies = {10, 12.5, 15};
    const std::vector<std::complex<double>> impedances = {{1e5, -2e6}, {3.25e5, 7e6}, {9, -1}};
    std::ostringstream csv;
    WriteImpedanceCsv(csv, frequencies, impedances);
    const MeasuredImpedance curve = ReadMeasuredImpedance(csv.str());
    EXPECT_EQ(curve.Frequencies, frequencies);
    EXPECT_EQ(curve.Impedances, impedances);
}

TEST(MeasuredImpedance, WhatIsNoCurveIsRefusedNamingTheLine)
{
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"100,3,4\n200,x,4\n300,1,1\n", "line 2: \"x\" is not a number"},
        {"100,3,4\n200,4\n300,1,1\n", "line 2 has 2 fields, fewer than the 3"},
        {"100,3,4\n90,1,1\n300,1,1\n", "line 2: the frequency 90 is not above"},
        {"100,3,4\n200,1,1\n", "holds 2 points"},
        {"hz,left,right\n100,3,4\n", "neither the real and imaginary parts"},
        {"re,im\n3,4\n", "no frequency column"},
        {"", "holds 0 points"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { ReadMeasuredImpedance(c.text); },
                    ::testing::ThrowsMessage<MeasuredImpedanceError>(::testing::HasSubstr(c.message)))
            << c.text;
}

} // namespace
} // namespace format
