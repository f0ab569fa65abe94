// Conversion of an instrument line's first field into its type code.
#include "import/format/type_code.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace format {
namespace {

// Turns a line's first field into its type code: ConvertTypeCode settles blanks, base and sign
// from the front of the field, then passes the remaining characters one by one to DigitValue,
// whose -1 for a character that is no digit in that base ends the number.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

int ConvertTypeCode(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    int base = 10;
    const std::string_view rest = field.substr(i);
    // A prefix and a sign exclude each other: "-0x3" is read as decimal, stops at the x and gives
    // 0.
    if (rest.rfind("0x", 0) == 0 || rest.rfind("0X", 0) == 0) {
        base = 16;
        i += 2;
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        base = 16;
        ++i;
    } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        ++i;
    }
    // Saturates just above INT_MAX: such a code is out of range whatever its sign.
    std::int64_t value = 0;
    bool offending = false;
    // The clamp in each step keeps value * base + digit far inside 64 bits, however long the field
    // is.
    for (; i < field.size() && !offending; ++i) {
        const int digit = DigitValue(field[i], base);
        if (digit < 0)
            offending = true;
        else
            value = std::min<std::int64_t>(value * base + digit, std::int64_t{INT_MAX} + 1);
    }
    // After a minus, 2147483648 is exactly INT_MIN, so the clamp loses nothing there.
    if (value > INT_MAX)
        return negative && !offending ? INT_MIN : INT_MAX;
    return static_cast<int>(negative && !offending ? -value : value);
}

} // namespace format
