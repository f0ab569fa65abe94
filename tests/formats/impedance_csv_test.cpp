// The CSV texts of curves and resonances read back to the numbers they were written from.
#include <cmath>
#include <complex>
#include <cstdlib>
#include <formats/impedance_csv.h>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace format {
namespace {

// strtod, since std::stod refuses denormal numbers.
double Read(const std::string& cell)
{
    // An empty cell reads as 0 and trailing text goes unnoticed, so tests of empty cells compare
    // the strings instead.
    return std::strtod(cell.c_str(), nullptr);
}

// Splits the text into rows and cells without knowing about quotes, which is enough for cells that
// hold plain numbers and words. A line end after the last row adds no extra row.
std::vector<std::vector<std::string>> Cells(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        // getline reports no empty cell after a final separator, so one more is appended: "a,"
        // becomes "a,," and gives "a" and "". Without it a row whose last field is empty would
        // come out one cell short.
        std::istringstream cells(line + separator);
        for (std::string cell; std::getline(cells, cell, separator);)
            row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

TEST(ImpedanceCsv, CurveReadsBackExactly)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The second and third values are the direct neighbours of 12 and 1800 and need 17 significant
    // digits; with fewer they would read back as 12 and 1800.
    const std::vector<double> f = {10, 12.000000000000002, 1799.9999999999998, 0.1};
    const std::vector<std::complex<double>> z = {
        {1.0 / 3, -2.0e6 / 7}, {-4.5e7, 0}, {tiny, -tiny}, {-1e-300, 3.14159e300}};
    std::ostringstream out;
    WriteImpedanceCsv(out, f, z);
    const auto rows = Cells(out.str(), ',');
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"frequency", "real", "imaginary", "magnitude", "phase"}));
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(Read(row[0]), f[i]);
        EXPECT_EQ(Read(row[1]), z[i].real());
        EXPECT_EQ(Read(row[2]), z[i].imag());
        // These two comparisons are exact, so the writer has to compute magnitude and phase with
        // the same operations in the same order; a mathematically equal formula could differ in
        // the last bit.
        EXPECT_EQ(Read(row[3]), std::abs(z[i]));
        EXPECT_EQ(Read(row[4]), std::arg(z[i]) * 180 / std::acos(-1.0));
    }
    EXPECT_EQ(rows[2][4], "180"); // a negative real impedance has phase 180 degrees
}

// Many times the writer's buffer of lines, every number of the longest length: no line is cut,
// lost or repeated where the buffer is handed on.
TEST(ImpedanceCsv, LongCurveOfLongestNumbersReadsBackExactly)
{
    // Takes 24 characters: the sign, 17 digits, the point and a three-digit negative exponent.
    const double longest = -std::numeric_limits<double>::min(); // -2.2250738585072014e-308
    std::vector<double> f;
    std::vector<std::complex<double>> z;
    for (int i = 0; i < 5000; ++i) {
        f.push_back(1 + i / 3.0);
        const double epsilon = std::numeric_limits<double>::epsilon();
        // Each step of i changes the real part by one unit in the last place, so all 5000 values
        // differ and a repeated or swapped line would show.
        z.emplace_back(longest * (1 + i * epsilon), std::nextafter(-1.0 / 3, 0.0) * (i % 7 + 1));
    }
    std::ostringstream out;
    WriteImpedanceCsv(out, f, z);
    const auto rows = Cells(out.str(), ',');
    ASSERT_EQ(rows.size(), f.size() + 1);
    // The first point has i = 0, hence the factor 1 and the unchanged value.
    EXPECT_EQ(rows[1][1], "-2.2250738585072014e-308");
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), 5u) << i;
        EXPECT_EQ(Read(row[0]), f[i]) << i;
        EXPECT_EQ(Read(row[1]), z[i].real()) << i;
        EXPECT_EQ(Read(row[2]), z[i].imag()) << i;
        EXPECT_EQ(Read(row[3]), std::abs(z[i])) << i;
        EXPECT_EQ(Read(row[4]), std::arg(z[i]) * 180 / std::acos(-1.0)) << i;
    }
}

TEST(ImpedanceCsv, ResonancesWithUnknownValuesLeaveTheirFieldsEmpty)
{
    // Not-a-number marks a value that is unknown; here it is the third field of the second
    // resonance.
    const double nan = std::nan("");
    const std::vector<Resonance> resonances = {
        {ResonanceKind::Peak, 143.25, 2.5e7, 31.5, {"D3", 44.5}, 1, 0},
        {ResonanceKind::Minimum, 290.5, 1.0e5, nan, {"D4", -32.25}, 2.0279, 24.0}};
    std::ostringstream out;
    WriteResonancesCsv(out, resonances, '\t');
    const auto rows = Cells(out.str(), '\t');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frequency", "magnitude", "q", "note",
                                                 "note_cents", "ratio", "ratio_cents", "kind"}));
    // Numbers take their shortest form that reads back the same, so 2.5e7 becomes 2.5e+07, and
    // 24.0 below becomes 24. The kind comes first in the struct but last in the row.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"143.25", "2.5e+07", "31.5", "D3", "44.5", "1",
                                                 "0", "peak"}));
    // The unknown value leaves an empty string between two tabs, so the later fields keep their
    // columns.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"290.5", "1e+05", "", "D4", "-32.25", "2.0279",
                                                 "24", "minimum"}));
}

} // namespace
} // namespace format
