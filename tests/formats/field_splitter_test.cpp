// Splitting element lines into fields.
#include "formats/instrument_file.h"

#include <gtest/gtest.h>

namespace format {
namespace {

struct SplitCase
{
    std::string Line;
    std::vector<std::string> Fields;
};

TEST(FieldSplitter, SplitsAtCommasBlanksAndBoth)
{
    // A comma ends a field and takes the blanks around it along, so "1 , 10" has no empty field
    // while "1,,0.5" has one. A comma at the very end opens no further field: "1," gives one field
    // and ",," gives two.
    const std::vector<SplitCase> cases = {
        {"1,10,0.5", {"1", "10", "0.5"}},
        {"1 10 0.5", {"1", "10", "0.5"}},
        {"1 , 10 , 0.5", {"1", "10", "0.5"}},
        {"1,10 0.5", {"1", "10", "0.5"}},
        {"1\t10\x01\x1f 0.5", {"1", "10", "0.5"}},
        {"1,,0.5", {"1", "", "0.5"}},
        {"1, ,0.5", {"1", "", "0.5"}},
        {"1 ,  , 0.5", {"1", "", "0.5"}},
        {",1", {"", "1"}},
        {" , 1", {"", "1"}},
        {"1,", {"1"}},
        {"1,10,", {"1", "10"}},
        {",", {""}},
        {",,", {"", ""}},
        {"", {}},
        {"   ", {}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitFields(c.Line), c.Fields) << "line: " << c.Line;
}

TEST(FieldSplitter, QuotedFieldsKeepCommasBlanksAndDoubledQuotes)
{
    // A quote opens a quoted field where a field starts, and its closing quote ends that field
    // even without a separator, so "ab"cd gives ab and cd.
    const std::vector<SplitCase> cases = {
        {"4,\"my branch.ins\"", {"4", "my branch.ins"}},
        {"4 \"a,b\" c", {"4", "a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"\",1", {"", "1"}},
        {"\"open ended", {"open ended"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"ab\"cd\"", {"ab\"cd\""}}, // a quote inside an unquoted field is an ordinary character
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitFields(c.Line), c.Fields) << "line: " << c.Line;
}

TEST(FieldSplitter, ZeroCharacterEndsTheText)
{
    // The length 6 counts the zero and what follows it; a string made from the literal alone would
    // stop at the zero before SplitFields saw it.
    EXPECT_EQ(SplitFields(std::string("1,2\0,3", 6)), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SplitFields(std::string("1,\"a\0b\"", 7)), (std::vector<std::string>{"1", "a"}));
}

} // namespace
} // namespace format
