// Bore lists: turning their (position, diameter) pairs into cone segments, and the assignment
// texts of the cones made from them.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <formats/bore_list.h>
#include <formats/text_input.h>
#include <optional>

namespace format {
namespace {

constexpr int SignificantDigits = 15;
// Enough digits for the exact decimal expansion of every double (at most 767 significant).
constexpr int ExactDigits = 800;

std::string RightAligned(const std::string& text)
{
    return std::string(23 - text.size(), ' ') + text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasCommaBetweenDigits(std::string_view token)
{
    for (std::size_t i = 1; i + 1 < token.size(); ++i)
        if (token[i] == ',' && IsDigit(token[i - 1]) && IsDigit(token[i + 1]))
            return true;
    return false;
}

std::string CommaWarning(std::string_view token)
{
    // A comma breaks the number syntax, so the token reads as its digits and cannot overflow.
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", *ReadBoreNumber(token));
    return "\"" + std::string(token) + "\" reads as " + number +
           ": a comma is neither a decimal point nor a separator in a bore list";
}

} // namespace

BoreListEnd ReadBoreList(std::string_view text,
                         const std::function<void(const ConeSegment&)>& addCone)
{
    BoreNumberReader reader(SkipByteOrderMark(text));
    std::optional<double> referencePosition = reader.Next();
    std::optional<double> referenceDiameter = reader.Next();
    if (!referencePosition || !referenceDiameter)
        return BoreListEnd::Overflow;
    do {
        const std::optional<double> position = reader.Next();
        const std::optional<double> diameter = reader.Next();
        if (!position || !diameter)
            return BoreListEnd::Overflow;
        if (*position > *referencePosition && *diameter > 0) {
            const double length = *position - *referencePosition;
            if (!std::isfinite(length))
                return BoreListEnd::Overflow;
            addCone({length, *referenceDiameter / 2, *diameter / 2});
            referencePosition = position;
            referenceDiameter = diameter;
        }
    } while (!reader.AtEnd());
    return BoreListEnd::EndOfText;
}

ImportWarnings FindDecimalCommas(std::string_view text, const std::string& fileName)
{
    ImportWarnings warnings;
    int lineNumber = 0;
    for (const std::string& line : SplitTextLines(SkipByteOrderMark(text))) {
        ++lineNumber;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlankOrControl(line[i]))
                ++i;
            const std::size_t start = i;
            // Tokens are cut where the reader cuts them.
            while (i < line.size() && !IsBlankOrControl(line[i]) &&
                   i - start < BoreNumberReader::MaxTokenLength)
                ++i;
            const std::string_view token = std::string_view(line).substr(start, i - start);
            if (HasCommaBetweenDigits(token))
                warnings.push_back({fileName, lineNumber, CommaWarning(token)});
        }
    }
    return warnings;
}

std::string FormatScientific23(double value)
{
    if (std::isnan(value))
        return RightAligned("Nan");
    if (std::isinf(value))
        return RightAligned(value < 0 ? "-Inf" : "+Inf");
    if (value == 0)
        return " 0.00000000000000E+0000";

    // The rounding below needs the digits after the fifteenth only as far as they tell a tie
    // from what lies beside it: two more, correctly rounded, unless they read "50" — then
    // every digit of the exact binary value.
    char exact[ExactDigits + 16];
    int precision = SignificantDigits + 1;
    for (;;) {
        char* end = std::to_chars(exact, exact + sizeof exact - 1, std::fabs(value),
                                  std::chars_format::scientific, precision)
                        .ptr;
        *end = '\0';
        const char* beyond = exact + 2 + SignificantDigits - 1;
        if (precision == ExactDigits - 1 || beyond[0] != '5' || beyond[1] != '0')
            break;
        precision = ExactDigits - 1;
    }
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

std::string ConeAssignmentText(const std::string& name, const ConeSegment& cone)
{
    return name + ".length = " + FormatScientific23(cone.Length) + ";" + name +
           ".r1 = " + FormatScientific23(cone.R1) + ";" + name +
           ".r2 = " + FormatScientific23(cone.R2) + ";";
}

} // namespace format
