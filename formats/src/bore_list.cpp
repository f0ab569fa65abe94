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

std::string Shown(double value)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", value);
    return number;
}

// What a token that breaks the number syntax reads as, and why.
std::string MalformedWarning(std::string_view token, double value)
{
    return "\"" + std::string(token) + "\" reads as " + Shown(value) +
           (HasCommaBetweenDigits(token)
                ? ": a comma is neither a decimal point nor a separator in a bore list"
                : ": it is not a number");
}

// The numbers of a bore list with the warnings about them: each is looked at as it is read.
class BoreListReading
{
public:
    BoreListReading(std::string_view text, const std::string& fileName, ImportWarnings* warnings)
        : Reader(SkipByteOrderMark(text)), FileName(fileName), Warnings(warnings)
    {
    }

    std::optional<double> Next()
    {
        const std::optional<double> value = Reader.Next();
        if (value && !Reader.Token().empty() && !IsBoreNumber(Reader.Token()))
            Warn(Reader.Line(), MalformedWarning(Reader.Token(), *value));
        return value;
    }

    bool AtEnd() const { return Reader.AtEnd(); }
    // Whether the last number was read from a token, not asked for at the end of the text.
    bool FromToken() const { return !Reader.Token().empty(); }
    int Line() const { return Reader.Line(); }

    void Warn(int line, const std::string& reason)
    {
        if (Warnings)
            Warnings->push_back({FileName, line, reason});
    }

private:
    BoreNumberReader Reader;
    const std::string& FileName;
    ImportWarnings* Warnings;
};

} // namespace

BoreListEnd ReadBoreList(std::string_view text,
                         const std::function<void(const ConeSegment&)>& addCone,
                         const std::string& fileName, ImportWarnings* warnings)
{
    BoreListReading reading(text, fileName, warnings);
    std::optional<double> referencePosition = reading.Next();
    std::optional<double> referenceDiameter = reading.Next();
    if (!referencePosition || !referenceDiameter)
        return BoreListEnd::Overflow;
    if (*referenceDiameter <= 0 && reading.FromToken())
        reading.Warn(reading.Line(), "the first diameter, " + Shown(*referenceDiameter) +
                                         ", is not greater than 0: the first cone starts with it");
    do {
        const std::optional<double> position = reading.Next();
        const int line = reading.Line();
        const bool positionRead = reading.FromToken();
        const std::optional<double> diameter = reading.Next();
        if (!position || !diameter)
            return BoreListEnd::Overflow;
        if (*position > *referencePosition && *diameter > 0) {
            const double length = *position - *referencePosition;
            if (!std::isfinite(length))
                return BoreListEnd::Overflow;
            addCone({length, *referenceDiameter / 2, *diameter / 2});
            referencePosition = position;
            referenceDiameter = diameter;
            continue;
        }
        if (!positionRead) // the pair that blanks after the last number read: nothing was there
            continue;
        const std::string pair = "skipped: the pair " + Shown(*position) + ", " + Shown(*diameter);
        if (!reading.FromToken())
            reading.Warn(line, "skipped: the position " + Shown(*position) +
                                   " has no diameter after it");
        else if (*position == *referencePosition)
            reading.Warn(line, pair + " repeats the position of the last one taken (a step in "
                                      "the bore is not read)");
        else if (*position < *referencePosition)
            reading.Warn(line, pair + ": its position is not beyond the last one taken, " +
                                   Shown(*referencePosition));
        else
            reading.Warn(line, pair + ": its diameter is not greater than 0");
    } while (!reading.AtEnd());
    return BoreListEnd::EndOfText;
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
