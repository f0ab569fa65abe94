// Reading the numbers of a bore list one after the other.
#include "import/format/bore_number_reader.h"

#include "import/format/control_trim.h"

#include <charconv>
#include <string>

namespace format {
namespace {

// Cuts a text into blank-separated tokens and converts each to a double. BoreNumberReader keeps
// the position and passes one token at a time to ReadBoreNumber, which checks the syntax itself
// and leaves only the conversion to std::from_chars. Neither step depends on the locale. Malformed
// tokens fall back to WholeNumber, so nullopt is left to mean overflow alone.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

double WholeNumber(const std::string& digits)
{
    double value = 0;
    // No digits, as in an empty token or one of letters, leaves the value at 0.
    if (!digits.empty())
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::optional<double> ReadBoreNumber(std::string_view token)
{
    std::size_t i = 0;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::string digits; // the mantissa's digits without the point
    int integerDigits = 0;
    // integerDigits counts only the digits before the point; the underflow test below needs it to
    // place the point.
    for (; i < token.size() && IsDigit(token[i]); ++i, ++integerDigits)
        digits += token[i];
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && IsDigit(token[i]); ++i)
            digits += token[i];
    const std::size_t mantissaEnd = i;
    bool valid = !digits.empty();
    long exponent = 0;
    if (valid && i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        const bool negativeExponent = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        valid = i < token.size() && IsDigit(token[i]);
        // The cap keeps a long exponent from overflowing the integer, and 100000 is already far
        // beyond what a double can hold.
        for (; i < token.size() && IsDigit(token[i]); ++i)
            exponent = std::min(exponent * 10 + (token[i] - '0'), 100000L);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (!valid || i != token.size())
        return WholeNumber(digits);

    // The sign is left out because std::from_chars does not accept a leading plus; a minus is
    // applied at the end.
    const std::string mantissa(token.substr(mantissaStart, mantissaEnd - mantissaStart));
    const std::string text = mantissa + "e" + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: too large overflows, too small underflows to zero.
        const std::size_t firstNonZero = digits.find_first_not_of('0');
        // Estimates the decimal exponent of the first nonzero digit, since from_chars reports both
        // directions alike. 1e400 gives 400 + 1 - 0 = 401, an overflow; 0.001e-400 gives -400 + 1
        // - 3 = -402, which becomes 0. A mantissa of zeros is never out of range, so a nonzero
        // digit exists here.
        const long magnitude = exponent + integerDigits - static_cast<long>(firstNonZero);
        if (magnitude > 0)
            return std::nullopt;
        value = 0;
    }
    return negative ? -value : value;
}

BoreNumberReader::BoreNumberReader(std::string_view text) : Text(text) {}

std::optional<double> BoreNumberReader::Next()
{
    while (Position < Text.size() && IsBlankOrControl(Text[Position]))
        ++Position;
    const std::size_t start = Position;
    while (Position < Text.size() && !IsBlankOrControl(Text[Position]) &&
           Position - start < MaxTokenLength)
        ++Position;
    return ReadBoreNumber(Text.substr(start, Position - start));
}

bool BoreNumberReader::AtEnd() const
{
    return Position >= Text.size();
}

} // namespace format
