// The fixed 23-character scientific form of the numbers in a bore list's cone texts.
#include "import/format/scientific_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace format {
namespace {

constexpr int SignificantDigits = 15;
// Enough digits for the exact decimal expansion of every double (at most 767 significant).
constexpr int ExactDigits = 800;

std::string RightAligned(const std::string& text)
{
    return std::string(23 - text.size(), ' ') + text;
}

} // namespace

std::string FormatScientific23(double value)
{
    if (std::isnan(value))
        return RightAligned("Nan");
    if (std::isinf(value))
        return RightAligned(value < 0 ? "-Inf" : "+Inf");
    if (value == 0)
        return " 0.00000000000000E+0000";

    // glibc prints the exact binary value, so the rounding below sees every digit.
    char exact[ExactDigits + 16];
    std::snprintf(exact, sizeof exact, "%.*e", ExactDigits - 1, std::fabs(value));
    std::string digits(1, exact[0]);
    digits.append(exact + 2, SignificantDigits - 1);
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[2 + SignificantDigits - 1] >= '5') {
        int i = SignificantDigits - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%c%c.%sE%c%04d", value < 0 ? '-' : ' ', digits[0],
                  digits.c_str() + 1, exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

} // namespace format
