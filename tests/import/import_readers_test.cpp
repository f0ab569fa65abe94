// The instrument file and bore list readers: files on disk read into real library elements and
// the nested import list.
#include "import/bore_list_reader.h"
#include "import/import_list.h"
#include "import/instrument_file_reader.h"
#include "support/import_files_fixture.h"

#include <gmock/gmock.h>

namespace {

using ImportReaders = ImportFilesTest;

using ::testing::ElementsAre;

// Lines are taken in file order, and the branch is read where its line stands: code 1 makes Cyl,
// code 4 reads hole.ins (Cyl1, Term), then code 2 makes Con. The line with code 9 adds neither an
// item nor a message.
TEST_F(ImportReaders, InstrumentFileWithBranchBuildsLibraryElementsAndNestedList)
{
    // hole.ins goes to disk first because main.ins names it without a folder and it is opened
    // during the read. Values are parted by commas in some lines and by blanks in others, and both
    // forms must be accepted.
    Write("hole.ins", "hole\r\n1, 0.4, 0.4\r\n7, 1\r\n");
    const QString main = Write("main.ins", "; tube\r\ntube\r\n1, 30, 0.75\r\n4, hole.ins\r\n"
                                           "2 25 0.75 0.8\r\n9 1 1\r\n");
    ImportList list;
    ReadInstrumentFile(main, list);

    EXPECT_THAT(Names(), ElementsAre("Cyl", "Cyl1", "Term", "Con"));
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].Element, Find("Cyl"));
    ASSERT_NE(list.Items()[1].Branch, nullptr);
    // The two elements of hole.ins sit in the branch's own list, so the outer list has three items
    // although four elements were made.
    ASSERT_EQ(list.Items()[1].Branch->Items().size(), 2u);
    EXPECT_EQ(list.Items()[1].Branch->Items()[1].Element, Find("Term"));
    EXPECT_EQ(list.Items()[2].Element, Find("Con"));

    EXPECT_EQ(Find("Cyl")->ModelName, "Cylinder");
    EXPECT_EQ(Parameter(Find("Cyl"), "length"), 30);
    EXPECT_EQ(Parameter(Find("Cyl1"), "radius"), 0.4);
    EXPECT_EQ(Parameter(Find("Con"), "r2"), 0.8);
    EXPECT_EQ(Find("Term")->ModelName, "TerminationModel");
    EXPECT_TRUE(Definition(Find("Term"), "termination").contains("Zorumski"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ImportReaders, ALineWhoseValuesTheLibraryRefusesIsSkippedAndTold)
{
    ImportList list;
    const format::ImportWarnings warnings =
        ReadInstrumentFile(Write("a.ins", "h\n1, abc, 0.9\n1 10 0.5\n"), list);
    // No block with the prototype's defaults for the refused line; the next takes its name.
    EXPECT_THAT(Names(), ElementsAre("Cyl"));
    EXPECT_EQ(Parameter(Find("Cyl"), "length"), 10);
    EXPECT_EQ(list.Items().size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    // Lines are counted from 1 with the heading included, so the line after "h" is number 2.
    EXPECT_EQ(warnings[0].LineNumber, 2);
    EXPECT_THAT(warnings[0].Reason, ::testing::StartsWith("skipped: the library refuses"));
    EXPECT_THAT(warnings[0].Reason, ::testing::HasSubstr("abc"));
}

TEST_F(ImportReaders, MissingOrSelfReferencingFilesAddNothingSilently)
{
    ImportList list;
    ReadInstrumentFile(Folder.filePath("none.ins"), list);
    // The element before the self-reference is kept once: "2 1 1 1" gives Con, and the line naming
    // self.ins again must neither recurse nor add a second Con.
    ReadInstrumentFile(Write("self.ins", "h\n2 1 1 1\n4 self.ins\n"), list);
    EXPECT_THAT(Names(), ElementsAre("Con"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ImportReaders, SkippedOverlongLineLeavesItsNameToTheNextBlock)
{
    // Cyl.length= and ";" around 990 digits make more than 999 characters: no element.
    const std::string overlong = "1 " + std::string(990, '1') + "\n";
    // The assignment would be 11 characters for "Cyl.length=", 990 digits and ";", together 1002.
    ImportList list;
    ReadInstrumentFile(Write("a.ins", QByteArray::fromStdString("h\n" + overlong + "1 10 0.5\n")),
                       list);
    EXPECT_THAT(Names(), ElementsAre("Cyl"));
    EXPECT_EQ(Parameter(Find("Cyl"), "length"), 10);
}

// Pairs are position and diameter. The first cone runs from 0 to 100 with radii 10 / 2 = 5 and 12
// / 2 = 6. With 150, 0 left out, the second joins 100, 12 to 200, 14: length 100, end radius 7.
TEST_F(ImportReaders, BoreListBuildsConesWithTheirLibraryParameters)
{
    ImportList list;
    const format::ImportWarnings warnings =
        ReadBoreList(Write("bore.txt", "0 10\n100 12\n150 0\n200 14\n"), list);
    ASSERT_THAT(Names(), ElementsAre("C", "C1"));
    // The skipped pair is told with its line, for the import's message box.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].LineNumber, 3);
    EXPECT_EQ(warnings[0].Reason, "skipped: the pair 150, 0: its diameter is not greater than 0");
    EXPECT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(Elements[0]->ModelName, "Cone");
    EXPECT_EQ(Parameter(Elements[0], "length"), 100);
    EXPECT_EQ(Parameter(Elements[0], "r1"), 5);
    EXPECT_EQ(Parameter(Elements[0], "r2"), 6);
    EXPECT_EQ(Parameter(Elements[1], "length"), 100);
    EXPECT_EQ(Parameter(Elements[1], "r2"), 7);
}

TEST_F(ImportReaders, BoreListOverflowKeepsTheConesMadeBefore)
{
    ImportList list;
    // Here the pairs share one line. 1e999 is beyond the range of a double, so reading ends there:
    // the cone from 0 to 100 stays, and 300 16 makes no further cone.
    ReadBoreList(Write("bore.txt", "0 10 100 12 1e999 14 300 16"), list);
    EXPECT_THAT(Names(), ElementsAre("C"));
}

} // namespace
