// Conversion of the type code field.
#include "formats/instrument_file.h"

#include <climits>
#include <gtest/gtest.h>

namespace format {
namespace {

// Runs a table of field texts through ConvertTypeCode and compares the integer each one gives. A
// mismatch prints its field and the loop goes on to the next row.
struct CodeCase
{
    std::string Field;
    int Code;
};

TEST(TypeCode, ConvertsLikeTheRulesOfTheFormat)
{
    // Digits count up to the first character that does not fit: "$1F" is 1 * 16 + 15 = 31, "0x1G"
    // stops at 1. Values beyond int end at INT_MAX or INT_MIN.
    const std::vector<CodeCase> cases = {
        {"0", 0},
        {"1", 1},
        {"7", 7},
        {"+3", 3},
        {"-1", -1},
        {"8", 8},
        {"007", 7},
        {"3.0", 3},
        {"-3.0", 3},
        {"2abc", 2},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {" 5", 5},
        {"  -2", -2},
        {"5 ", 5},
        {"$7", 7},
        {"$1F", 31},
        {"x6", 6},
        {"X0a", 10},
        {"0x5", 5},
        {"0X1f", 31},
        {"0x", 0},
        {"$", 0},
        {"0x1G", 1},
        {"$G", 0},
        {"-$5", 0},
        {"1e2", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"99999999999x", INT_MAX},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(ConvertTypeCode(c.Field), c.Code) << "field: " << c.Field;
}

} // namespace
} // namespace format
