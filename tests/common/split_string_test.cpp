// SplitString: pieces for the delimiters and texts the parameter rows meet.
#include "common/split_string.h"

#include <gtest/gtest.h>

namespace {
using Pieces = std::vector<std::string>;

// One row of the table: splitting text at delimiter must give exactly these pieces, in order and
// with the empty ones kept.
struct SplitCase
{
    std::string delimiter;
    std::string text;
    Pieces pieces;
};

// GoogleTest finds this by argument lookup and prints a failing row as "=" in "a=b" instead of its
// raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << '"' << c.delimiter << "\" in \"" << c.text << '"';
}

class SplitStringTable : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTable, YieldsOnePieceMoreThanOccurrences)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitString(c.delimiter, c.text), c.pieces);
}

// In "xabyabab" the delimiter stands at 1, 4 and 6, giving x, y and two empty pieces. Matches do
// not overlap, and an empty delimiter leaves the text whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStringTable,
    ::testing::Values(SplitCase{"=", "a=b", {"a", "b"}}, SplitCase{"=", "a", {"a"}},
                      SplitCase{"=", "", {""}}, SplitCase{"=", "a=", {"a", ""}},
                      SplitCase{"=", "=b", {"", "b"}}, SplitCase{"=", "a==b", {"a", "", "b"}},
                      SplitCase{"=", " Cyl.length = 10 ", {" Cyl.length ", " 10 "}},
                      SplitCase{"=", "x = a=b", {"x ", " a", "b"}},
                      SplitCase{"; ", "a = 1; b = 2; ", {"a = 1", "b = 2", ""}},
                      SplitCase{"ab", "xabyabab", {"x", "y", "", ""}},
                      SplitCase{"aa", "aaa", {"", "a"}}, SplitCase{"", "a=b", {"a=b"}},
                      SplitCase{"", "", {""}}));

TEST(SplitString, StopsAtFirstZeroCharacter)
{
    // The length 7 keeps the zero inside the string; the delimiter of length 2 begins with one and
    // so counts as empty.
    EXPECT_EQ(SplitString("=", std::string("a=b\0c=d", 7)), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitString(std::string("\0=", 2), "a=b"), (Pieces{"a=b"}));
}

TEST(SplitString, AppendsToGivenListAndReturnsIt)
{
    Pieces list{"kept"};
    Pieces& answer = SplitString("=", "a=b", list);
    EXPECT_EQ(&answer, &list);
    EXPECT_EQ(list, (Pieces{"kept", "a", "b"}));
}
} // namespace
