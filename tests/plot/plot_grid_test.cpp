// Grid line positions and number texts of the impedance plot, without a window.
#include "plot/format_fixed.h"
#include "plot/plot_grid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the arithmetic that places grid lines and writes their numbers, using tables of spans
// with results worked out by hand. This helper reduces an axis to its line values; the tests
// compare those first and then look at pixel positions, step and scale. The fixed-step grids and
// the readable ones, linear and logarithmic, are covered separately. Spans that cannot be scaled
// must give no lines, and extreme ones must still end with a bounded number.
std::vector<double> Values(const GridAxis& axis)
{
    std::vector<double> values;
    for (const GridLine& line : axis.Lines)
        values.push_back(line.Value);
    return values;
}

// A span in hertz and the lines expected in it on an axis 771 pixels wide.
struct FrequencyCase
{
    double lower, upper;
    std::vector<double> expected;
};

TEST(PlotGrid, FrequencyLinesFallOnMultiplesOfTheStep)
{
    // The expected steps are 4 times a power of ten, one decade below that of the span: 1790 Hz
    // gives 400 and 50 Hz gives 4. A multiple lying on a limit, such as 0, 100 or 2000, gets no
    // line.
    const FrequencyCase cases[] = {
        {10, 1800, {400, 800, 1200, 1600}},
        {0, 2000, {400, 800, 1200, 1600}},
        {100, 150, {104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148}},
        // A span below 1 Hz: its decade truncates toward zero, so the step stays 0.4 Hz.
        {1799, 1799.9, {1799.2, 1799.6}},
    };
    for (const FrequencyCase& c : cases) {
        const GridAxis axis = FrequencyGrid(c.lower, c.upper, 771);
        const std::vector<double> values = Values(axis);
        // The sizes must agree before the loop may index both lists.
        ASSERT_EQ(values.size(), c.expected.size()) << c.lower << ".." << c.upper;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9) << c.lower << ".." << c.upper;
        EXPECT_DOUBLE_EQ(axis.PixelsPerUnit, 771 / (c.upper - c.lower));
    }
}

TEST(PlotGrid, FrequencyLinePositionsRoundHalvesToEven)
{
    // Span 1000 on 2000 pixels: 2 pixels per Hz; the lines at 400 and 800 Hz fall on halves.
    const GridAxis up = FrequencyGrid(0.25, 1000.25, 2000); // 799.5 and 1599.5
    // Quarters are exact in binary, so (400 - 0.25) * 2 is exactly 799.5 and the rounding rule
    // alone decides.
    ASSERT_EQ(up.Lines.size(), 2u);
    EXPECT_EQ(up.Lines[0].Position, 800);
    EXPECT_EQ(up.Lines[1].Position, 1600);
    const GridAxis down = FrequencyGrid(0.75, 1000.75, 2000); // 798.5 and 1598.5
    ASSERT_EQ(down.Lines.size(), 2u);
    // This axis tells the rules apart: rounding halves up would give 799 here, while 800 above
    // fits both rules.
    EXPECT_EQ(down.Lines[0].Position, 798);
    EXPECT_EQ(down.Lines[1].Position, 1598);
}

struct MagnitudeCase
{
    double upper;
    std::vector<double> expected;
};

TEST(PlotGrid, MagnitudeLinesStayMoreThanSevenPixelsInsideTheEdges)
{
    // The steps are 8 times a power of ten: 25.3 gives 8 and 0.9 gives 0.8. For 0.5 the step is
    // also 0.8, which lies beyond the upper limit, so no line remains. The zero line is missing
    // because it falls on the edge.
    const MagnitudeCase cases[] = {
        {25.3, {8, 16, 24}},
        {0.5, {}},
        {0.9, {0.8}},
        {34, {8, 16, 24, 32}},
    };
    for (const MagnitudeCase& c : cases) {
        const GridAxis axis = MagnitudeGrid(0, c.upper, 223);
        const std::vector<double> values = Values(axis);
        ASSERT_EQ(values.size(), c.expected.size()) << c.upper;
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.expected[i], 1e-12) << c.upper;
            // Rows count downwards, so the value's height is taken from 223. With an upper limit
            // of 25.3, the line at 16 is 141 pixels high and lies on row 82.
            EXPECT_EQ(axis.Lines[i].Position, 223 - int(std::nearbyint(values[i] * 223 / c.upper)));
        }
    }
}

TEST(PlotGrid, SpansThatCannotBeScaledGiveNoLines)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Empty, reversed, undefined and infinite spans. Comparisons with NaN are false, so a mere
    // test for a width of zero or less would let those two through.
    const std::pair<double, double> spans[] = {{0, 0},    {500, 500}, {1800, 10},
                                               {nan, 10}, {10, nan},  {0, inf}};
    for (const auto& [lower, upper] : spans) {
        const GridAxis frequencies = FrequencyGrid(lower, upper, 771);
        EXPECT_TRUE(frequencies.Lines.empty()) << lower << ".." << upper;
        // The scale is 0 as well, so a caller does not get an infinity or NaN from the division.
        EXPECT_EQ(frequencies.PixelsPerUnit, 0);
        const GridAxis magnitudes = MagnitudeGrid(lower, upper, 223);
        EXPECT_TRUE(magnitudes.Lines.empty()) << lower << ".." << upper;
        EXPECT_EQ(magnitudes.PixelsPerUnit, 0);
    }
}

TEST(PlotGrid, LoopsEndWhenTheStepNoLongerMovesTheValue)
{
    // At 1e20 one unit in the last place is 16384 Hz, above the 4000 Hz step.
    const GridAxis frequencies = FrequencyGrid(1e20, 1e20 + 65536, 771);
    // Adding 4000 to such a value rounds back to the same value, so a loop that waits only for the
    // upper limit would never end.
    EXPECT_GE(frequencies.Lines.size(), 1u);
    EXPECT_LE(frequencies.Lines.size(), 40u);
    const GridAxis magnitudes = MagnitudeGrid(1e20, 1e20 + 65536, 1000000);
    EXPECT_LE(magnitudes.Lines.size(), 40u);
    // The widest span a double holds.
    const double huge = std::numeric_limits<double>::max();
    // The two halves differ by exactly the largest double. Going from -huge to huge would overflow
    // to infinity, which is the case tested above.
    EXPECT_LE(FrequencyGrid(-huge / 2, huge / 2, 771).Lines.size(), 40u);
    EXPECT_LE(MagnitudeGrid(0, huge, 223).Lines.size(), 40u);
}

TEST(PlotGrid, PixelsRoundHalvesToEvenAndStayBounded)
{
    EXPECT_EQ(RoundToPixel(12.5), 12);
    EXPECT_EQ(RoundToPixel(13.5), 14);
    EXPECT_EQ(RoundToPixel(-0.5), 0);
    EXPECT_EQ(RoundToPixel(std::numeric_limits<double>::quiet_NaN()), 0);
    // Such values do not fit an int, and converting them directly would be undefined, so they are
    // held to a million either way.
    EXPECT_EQ(RoundToPixel(1e300), 1000000);
    EXPECT_EQ(RoundToPixel(-std::numeric_limits<double>::infinity()), -1000000);
}

// True when the step is 1, 2 or 5 times a power of ten.
bool IsOneTwoFive(double step)
{
    // The small addition keeps a power of ten whose logarithm comes out just under a whole number
    // from being floored one decade too low, which would give a mantissa of 10.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
    return std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
           std::abs(mantissa - 5) < 1e-9;
}

TEST(PlotGrid, ReadableGridTakesTheSmallestOneTwoFiveStepThatLeavesTheSpacing)
{
    struct Case
    {
        double lower, upper;
        int pixels;
        // Least distance in pixels between neighbouring lines, returned by the callback for
        // whatever argument it gets.
        double spacing;
        std::vector<double> expected; // empty: only the properties are checked
    };
    const Case cases[] = {
        // 223 pixels over 130 MOhm: 1.7 pixels a megohm, 30 pixels need 17.5, so 20.
        {0, 130, 223, 30, {0, 20, 40, 60, 80, 100, 120}},
        // 771 pixels over 10..1800 Hz: 60 pixels need 139 Hz, so 200.
        {10, 1800, 771, 60, {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800}},
        // Across zero: the zero line is +0, never -0.
        {-0.3, 0.5, 200, 40, {-0.2, 0, 0.2, 0.4}},
        {10, 10000, 771, 70, {}},
        {1799, 1799.9, 771, 60, {}},
        {-90, 90, 100, 23, {-50, 0, 50}},
    };
    for (const Case& c : cases) {
        const GridAxis axis =
            ReadableGrid(c.lower, c.upper, c.pixels, false, [&](double) { return c.spacing; });
        const std::vector<double> values = Values(axis);
        if (!c.expected.empty()) {
            ASSERT_EQ(values.size(), c.expected.size()) << c.lower << ".." << c.upper;
            for (size_t i = 0; i < values.size(); ++i)
                EXPECT_NEAR(values[i], c.expected[i], 1e-9) << c.lower << ".." << c.upper;
        }
        ASSERT_GE(values.size(), 2u) << c.lower << ".." << c.upper;
        EXPECT_TRUE(IsOneTwoFive(axis.Step)) << axis.Step;
        EXPECT_GE(axis.Step * axis.PixelsPerUnit, c.spacing);
        // The next smaller step of the sequence would crowd the lines.
        const double smaller = IsOneTwoFive(axis.Step / 2) ? axis.Step / 2 : axis.Step / 2.5;
        // Halving leads from 2 to 1 and from 1 to 0.5, but 5 needs dividing by 2.5 to reach 2. For
        // 0 to 130 on 223 pixels, a step of 20 takes 34.3 pixels, while 10 takes 17.2 and misses
        // the required 30.
        EXPECT_LT(smaller * axis.PixelsPerUnit, c.spacing);
        // One step beyond either end must leave the span, so no multiple inside it has been left
        // out.
        EXPECT_LT(values.front() - axis.Step, c.lower);
        EXPECT_GT(values.back() + axis.Step, c.upper);
        for (const double v : values) {
            EXPECT_NEAR(v / axis.Step, std::round(v / axis.Step), 1e-6);
            // Negative zero compares equal to zero, so only its sign bit reveals it.
            EXPECT_FALSE(v == 0 && std::signbit(v)) << "-0 in " << c.lower << ".." << c.upper;
        }
    }
}

TEST(PlotGrid, ReadableValueLinesRunUpFromTheBottomRow)
{
    // There are 2 pixels to a unit, so 30 pixels need a step of 15 and the next in the sequence is
    // 20. The flag set to true makes rows count from the bottom: 20 lies at 200 - 40 = 160. Lines
    // on the limits are kept here.
    const GridAxis axis = ReadableGrid(0, 100, 200, true, [](double) { return 30; });
    ASSERT_EQ(Values(axis), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(axis.Lines.front().Position, 200);
    EXPECT_EQ(axis.Lines[1].Position, 160);
    EXPECT_EQ(axis.Lines.back().Position, 0);
}

TEST(PlotGrid, ReadableGridOfSpansThatCannotBeStepped)
{
    const double huge = std::numeric_limits<double>::max();
    const std::pair<double, double> spans[] = {
        {0, 0}, {1800, 10}, {1e20, 1e20 + 65536}, {-huge / 2, huge / 2}};
    // Lines at least 60 pixels apart fit at most 13 times on 771 pixels, so 14 bounds the count
    // without requiring an empty grid.
    for (const auto& [lower, upper] : spans)
        EXPECT_LE(ReadableGrid(lower, upper, 771, false, [](double) { return 60; }).Lines.size(),
                  14u)
            << lower << ".." << upper;
}

TEST(PlotGrid, LogarithmicGridTakesTheDensestRoomySetOfMultiples)
{
    struct Case
    {
        double lower, upper;
        int pixels;
        std::vector<double> expected;
    };
    const Case cases[] = {
        // 149 pixels a decade: 9 to 10 would be 16 apart, 1 to 2 are 103.
        {10, 1800, 771, {10, 20, 50, 100, 200, 500, 1000}},
        // Within a decade every whole hundred fits: 800 to 900 lie 48 pixels apart.
        {150, 1000, 771, {200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        // Less than a decade, one power of ten inside: steps of 10 Hz, 7 pixels a hertz at 180.
        {100, 180, 771, {100, 110, 120, 130, 140, 150, 160, 170, 180}},
        {1, 1e6, 300, {1, 10, 100, 1e3, 1e4, 1e5, 1e6}},
        // 17 pixels a decade: every fourth power of ten.
        {1, 1e12, 200, {1, 1e4, 1e8, 1e12}},
        {0, 100, 771, {}},
        {-5, 100, 771, {}},
    };
    for (const Case& c : cases) {
        // Lines must be 40 pixels apart. From 1 to 1e6 on 300 pixels a decade takes 50, which
        // suits powers of ten, but 2 would lie only 15 from 1. Limits of zero or less have no
        // logarithm and give no lines.
        const GridAxis axis = ReadableLogGrid(c.lower, c.upper, c.pixels, 40);
        const std::vector<double> values = Values(axis);
        ASSERT_EQ(values.size(), c.expected.size()) << c.lower << ".." << c.upper;
        for (size_t i = 0; i < values.size(); ++i) {
            // The tolerance is relative because the values reach from 1 to 1e12.
            EXPECT_NEAR(values[i], c.expected[i], 1e-9 * c.expected[i]);
            // The position follows the logarithm of the ratio to the lower limit: 100 within 10 to
            // 1800 on 771 pixels falls at 341.9, which rounds to 342.
            EXPECT_EQ(axis.Lines[i].Position,
                      int(std::nearbyint(std::log(values[i] / c.lower) * c.pixels /
                                         std::log(c.upper / c.lower))));
        }
    }
}

TEST(FormatFixed, WritesFixedPointRightAligned)
{
    struct Case
    {
        double value;
        int decimals, width;
        const char* text;
    };
    // The width is a minimum: 400 is padded to four characters, but 12000 keeps all five. Exact
    // halves go to the even digit, so 2.5 becomes 2 and 3.5 becomes 4.
    const Case cases[] = {
        {400, 0, 4, " 400"},    {1600, 0, 4, "1600"},     {12000, 0, 4, "12000"},
        {0.8, 0, 0, "1"},       {2.5, 0, 0, "2"},         {3.5, 0, 0, "4"},
        {10, 0, 4, "  10"},     {1.23456, 3, 0, "1.235"}, {0, 3, 0, "0.000"},
        {25.3, 3, 0, "25.300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width), c.text) << c.value;
}

} // namespace
