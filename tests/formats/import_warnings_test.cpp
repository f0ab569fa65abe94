// The one text that tells the user what an import created and what it skipped.
#include <formats/import_warnings.h>
#include <gtest/gtest.h>

namespace format {
namespace {

TEST(ImportWarningsText, NamesWhatWasCreatedAndEachWarningWithFileAndLine)
{
    struct Case
    {
        std::size_t Created;
        ImportWarnings Warnings;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {3, {}, ""}, // a clean import says nothing
        {0, {}, "Created no blocks from flute.ins."},
        {1,
         {{"/home/u/flute.ins", 7, "skipped: type code \"9\" is not one of 0 to 8"},
          {"/home/u/hole.ins", 0, "cannot be opened or read"}},
         "Created 1 block from flute.ins.\n"
         "flute.ins, line 7: skipped: type code \"9\" is not one of 0 to 8\n"
         "hole.ins: cannot be opened or read"},
        // Found while building after the others found while reading: still in line order.
        {2,
         {{"flute.ins", 5, "b"}, {"hole.ins", 2, "c"}, {"flute.ins", 3, "a"}},
         "Created 2 blocks from flute.ins.\nflute.ins, line 3: a\nflute.ins, line 5: b\n"
         "hole.ins, line 2: c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportWarningsText("/home/u/flute.ins", c.Created, c.Warnings), c.Text);
}

TEST(ImportWarningsText, ListsTheFirstWarningsAndCountsTheRest)
{
    ImportWarnings warnings;
    for (int line = 1; line <= static_cast<int>(MaxWarningsListed) + 2; ++line)
        warnings.push_back({"bore.txt", line, "x"});
    const std::string text = ImportWarningsText("bore.txt", 12, warnings);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Created 12 blocks from bore.txt.");
    EXPECT_NE(text.find("bore.txt, line 10: x\n"), std::string::npos);
    EXPECT_EQ(text.find("line 11"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "... and 2 more warnings.");
}

} // namespace
} // namespace format
