// Line ends and trimming of instrument files.
#include "formats/text_input.h"

#include <gtest/gtest.h>

namespace format {
namespace {

struct LinesCase
{
    std::string Text;
    std::vector<std::string> Lines;
};

TEST(TextLines, EveryPlatformsLineEndEndsALine)
{
    const std::vector<LinesCase> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},   // a line feed before a carriage return is its own end
        {"a\r\r\nb", {"a", "", "b"}}, // the line feed belongs to the second carriage return
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(SplitTextLines(c.Text), c.Lines) << "text: " << c.Text;
}

TEST(ControlTrim, RemovesCodesZeroTo32AtBothEndsOnly)
{
    const std::string text("\0\t \x1f a b\x7f \x01\0", 12);
    EXPECT_EQ(TrimControl(text), "a b\x7f");
    EXPECT_EQ(TrimControl(" \t\r "), "");
    EXPECT_EQ(TrimControl("x"), "x");
}

} // namespace
} // namespace format
