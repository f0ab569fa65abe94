// The fixed 23-character scientific form.
#include "formats/bore_list.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace format {
namespace {

// One input with the full text expected for it, padding included.
struct FormatCase
{
    double Value;
    // All 23 characters: sign or blank, one digit, point, 14 digits, E, exponent sign and four
    // exponent digits.
    std::string Text;
};

TEST(ScientificFormat, WritesSignFifteenDigitsAndFourDigitExponent)
{
    // 1000000000000005 tells the rounding rules apart, since half-to-even would leave the last
    // digit at 0 where 1 is expected. In the entry expecting E+0016 the carry runs through the
    // nines and lifts the exponent from 15. Negative zero gets a blank sign, and the non-finite
    // words are padded on the left.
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
