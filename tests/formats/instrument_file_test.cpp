// Reading instrument files with their branch files, and the elements built from them; the
// splitting of element lines into fields and the conversion of the type code field.
#include <climits>
#include <formats/instrument_file.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace format {
namespace {

// Serves files from memory under their names.
struct MemoryFiles
{
    std::map<std::string, std::string> Files;

    // The returned function captures this object by pointer, so the object must outlive every call
    // to it. A temporary MemoryFiles inside a ReadInstrument argument is fine, because it lives
    // until the whole expression has been evaluated.
    FileOpener Opener() const
    {
        return [this](const std::string& name) -> std::optional<OpenedFile> {
            const auto found = Files.find(name);
            if (found == Files.end())
                return std::nullopt;
            // The name comes back exactly as asked for, so the file names in lines and warnings
            // can be compared with the keys of the map.
            return OpenedFile{name, found->second};
        };
    }
};

// Records what the builder makes, with the nesting written as "[" and "]".
struct RecordingSink : InstrumentSink
{
    // Filled by AddElement and read by UniqueName. One sink stands for one import, so a new sink
    // starts counting names again.
    std::set<std::string> Names;
    std::vector<std::string> Events;
    std::vector<std::string> Skipped;
    ImportWarnings Warnings;

    std::string UniqueName(const std::string& prefix) override
    {
        // The bare prefix is tried first and numbers start at 1, which gives Cyl, Cyl1, Cyl2. The
        // name is not reserved here: asking twice without adding an element gives the same name
        // again.
        std::string name = prefix;
        for (int counter = 1; Names.count(name) != 0; ++counter)
            name = prefix + std::to_string(counter);
        return name;
    }
    void AddElement(const InstrumentLine&, const std::string& name, const std::string& model,
                    const std::string& assignments) override
    {
        Names.insert(name);
        // The blank after the model is written even when there are no assignments, so a cone
        // without values is recorded as "Con Cone " with a trailing blank.
        Events.push_back(name + " " + model + " " + assignments);
    }
    void BeginBranch() override { Events.push_back("["); }
    void EndBranch() override { Events.push_back("]"); }
    void SkipLine(const InstrumentLine& line, const std::string& reason) override
    {
        // Events gets no entry for a skipped line. The short "file:line" form suits tests that
        // only ask which line was dropped, while Warnings also keeps the reason.
        Skipped.push_back(line.File + ":" + std::to_string(line.LineNumber));
        Warnings.push_back({line.File, line.LineNumber, reason});
    }
};

std::vector<std::string> Build(const MemoryFiles& files, const std::string& name)
{
    RecordingSink sink;
    // Only the lines are passed on. The warnings and the Opened flag of the reading are dropped
    // here, so a test that needs them calls ReadInstrument itself.
    BuildInstrument(ReadInstrument(name, files.Opener()).Lines, sink);
    return sink.Events;
}

std::vector<std::string> BuildText(const std::string& text)
{
    return Build(MemoryFiles{{{"a.ins", text}}}, "a.ins");
}

using Events = std::vector<std::string>;

TEST(InstrumentFile, CommentsAndHeaderAloneMakeNothing)
{
    EXPECT_EQ(BuildText(""), Events{});
    // Blank lines and lines of blanks count neither as header nor as element, with either kind of
    // content around them. The last line would be a cylinder without its leading semicolon.
    EXPECT_EQ(BuildText("; only\r\n\r\n   \r\n;1,10,0.5\r\n"), Events{});
    EXPECT_EQ(BuildText("My flute\r\n"), Events{});
}

TEST(InstrumentFile, FirstNonCommentLineIsAlwaysTheHeader)
{
    // The line has the form of a cylinder, yet it is used up as the header. In the next text the
    // comment and the blank line do not count, so the first cylinder line is the header and only
    // its repetition is built.
    EXPECT_EQ(BuildText("1, 10, 0.5\r\n"), Events{});
    EXPECT_EQ(BuildText("; c\r\n\r\n1, 10, 0.5\r\n1, 10, 0.5\r\n"),
              Events{"Cyl Cylinder Cyl.length=10;Cyl.radius=0.5;"});
}

TEST(InstrumentFile, ByteOrderMarkIsNotPartOfTheFirstLine)
{
    // If the mark stayed, the first line would not begin with a semicolon and would pass for the
    // header. The word "header" would then be read as an element line, and text without digits
    // converts to type code 0, a bore jump.
    EXPECT_EQ(BuildText("\xEF\xBB\xBF; comment\r\nheader\r\n2\r\n"), Events{"Con Cone "});
}

TEST(InstrumentFile, ElementLinesGiveNamesModelsAndTexts)
{
    struct Case
    {
        std::string Line;
        std::string Event;
    };
    // Values are matched to parameters by position. Missing fields at the end give no assignment,
    // an empty field between commas gives an empty one, and surplus fields are dropped, such as
    // the 5 in "3 1 2 3 4 5". The termination field is compared as text: "0" gives Reflecting, but
    // "0.0" gives nothing.
    const std::vector<Case> cases = {
        {"1, 10, 0.5", "Cyl Cylinder Cyl.length=10;Cyl.radius=0.5;"},
        {"2 5 0.4 0.6", "Con Cone Con.length=5;Con.r1=0.4;Con.r2=0.6;"},
        {"7,1", "Term TerminationModel Term.termination=Zorumski;"},
        {"2", "Con Cone "},
        {"1,,0.5", "Cyl Cylinder Cyl.length=;Cyl.radius=0.5;"},
        {"0 1 2 3", "BJ BoreJump BJ.r1=1;BJ.r2=2;"},
        {"3 1 2 3 4 5", "Bes Besselhorn Bes.length=1;Bes.r1=2;Bes.r2=3;Bes.flare=4;"},
        {"5 1 2 3", "BCyl BentCylinder BCyl.length=1;BCyl.radius=2;BCyl.bendradius=3;"},
        {"6 1 2 3 4", "BCon BentCone BCon.length=1;BCon.r1=2;BCon.r2=3;BCon.bendradius=4;"},
        {"abc 1 2", "BJ BoreJump BJ.r1=1;BJ.r2=2;"},
        {"3.0", "Bes Besselhorn "},
        {"1 \"a, b\" x", "Cyl Cylinder Cyl.length=a, b;Cyl.radius=x;"},
        {"7,0", "Term TerminationModel Term.termination=Reflecting;"},
        {"7,2", "Term TerminationModel "},
        {"7,0.0", "Term TerminationModel "},
        {"7", "Term TerminationModel "},
        {"8 0.4 0.5 Closed Flanged",
         "TH ToneHole TH.radius=0.4;TH.height=0.5;TH.state=Closed;TH.radiation=Flanged;"},
        {"8, 0.3, 0.2", "TH ToneHole TH.radius=0.3;TH.height=0.2;"},
    };
    // Each line gets its own header and its own import, so no name carries a number from an
    // earlier case.
    for (const Case& c : cases)
        EXPECT_EQ(BuildText("header\r\n" + c.Line + "\r\n"), Events{c.Event}) << c.Line;
}

TEST(InstrumentFile, CodesOutsideZeroToEightMakeNothing)
{
    const InstrumentReading reading =
        ReadInstrument("a.ins", MemoryFiles{{{"a.ins", "h\n9 1 2\n-1 1 2\n1 1 1\n"}}}.Opener());
    ASSERT_EQ(reading.Lines.size(), 1u);
    EXPECT_EQ(reading.Lines[0].LineNumber, 4);
    EXPECT_EQ(reading.Warnings.size(), 2u);
    EXPECT_EQ(BuildText("h\n9 1 2\n-1 1 2\n"), Events{});
}

TEST(InstrumentFile, NamesCountUpWithinOneImport)
{
    // The number belongs to the prefix, not to the element's place in the file: the cone is the
    // third element but the first Con, so it gets no number.
    EXPECT_EQ(BuildText("h\n1 1 1\n1 2 2\n2\n"),
              (Events{"Cyl Cylinder Cyl.length=1;Cyl.radius=1;",
                      "Cyl1 Cylinder Cyl1.length=2;Cyl1.radius=2;", "Con Cone "}));
}

TEST(InstrumentFile, BranchFileIsReadDepthFirstIntoANestedListAtItsLine)
{
    const MemoryFiles files{{
        {"main.ins", "main\r\n1 10 1\r\n4, branch.ins\r\n2 5 1 2\r\n"},
        {"branch.ins", "; branch\r\nbranch header\r\n1 3 0.3\r\n7 0\r\n"},
    }};
    // The branch's elements come between the brackets, before the cone that follows the branch
    // line in main.ins. Names are shared across the nesting, hence Cyl1 inside the branch. The
    // branch file's own comment and header are passed over as in a top file.
    EXPECT_EQ(Build(files, "main.ins"),
              (Events{"Cyl Cylinder Cyl.length=10;Cyl.radius=1;", "[",
                      "Cyl1 Cylinder Cyl1.length=3;Cyl1.radius=0.3;",
                      "Term TerminationModel Term.termination=Reflecting;", "]",
                      "Con Cone Con.length=5;Con.r1=1;Con.r2=2;"}));
}

TEST(InstrumentFile, MissingOrUnnamedBranchIsAnEmptyBranch)
{
    const MemoryFiles files{{{"main.ins", "h\n1 1 1\n4\n4 missing.ins\n1 2 2\n"}}};
    const InstrumentReading reading = ReadInstrument("main.ins", files.Opener());
    // A branch line that cannot be followed still stays in the list, with the cause in its Branch
    // state: two cylinders and two branches make four lines.
    ASSERT_EQ(reading.Lines.size(), 4u);
    EXPECT_EQ(reading.Lines[1].Branch, BranchState::NoFileName);
    EXPECT_EQ(reading.Lines[2].Branch, BranchState::CannotOpen);
    // The builder opens and closes a branch even when it has no lines, so each failed branch shows
    // as an empty pair of brackets.
    EXPECT_EQ(Build(files, "main.ins"),
              (Events{"Cyl Cylinder Cyl.length=1;Cyl.radius=1;", "[", "]", "[", "]",
                      "Cyl1 Cylinder Cyl1.length=2;Cyl1.radius=2;"}));
}

TEST(InstrumentFile, SelfReferencingBranchFilesEnd)
{
    const MemoryFiles files{{
        {"self.ins", "h\n1 1 1\n4 self.ins\n"},
        {"a.ins", "h\n4 b.ins\n"},
        {"b.ins", "h\n2\n4 a.ins\n"},
    }};
    // The branch line in self.ins names the file that is still being read, so the cylinder is not
    // read a second time and the branch stays empty.
    EXPECT_EQ(Build(files, "self.ins"),
              (Events{"Cyl Cylinder Cyl.length=1;Cyl.radius=1;", "[", "]"}));
    const InstrumentReading cycle = ReadInstrument("a.ins", files.Opener());
    // The cycle closes one level down: a.ins holds the branch to b.ins, whose second line, after
    // the cone, leads back to a.ins and is stopped there.
    ASSERT_EQ(cycle.Lines.size(), 1u);
    ASSERT_EQ(cycle.Lines[0].BranchLines.size(), 2u);
    EXPECT_EQ(cycle.Lines[0].BranchLines[1].Branch, BranchState::AlreadyBeingRead);
}

TEST(InstrumentFile, SameBranchFileMayBeUsedTwiceSideBySide)
{
    // Only a file that is still being read is refused. The first hole.ins is finished when the
    // second line asks for it, so it is read again and its cone gets the next free name.
    const MemoryFiles files{{{"m.ins", "h\n4 hole.ins\n4 hole.ins\n"}, {"hole.ins", "h\n2\n"}}};
    EXPECT_EQ(Build(files, "m.ins"), (Events{"[", "Con Cone ", "]", "[", "Con1 Cone ", "]"}));
}

TEST(InstrumentFile, BranchNestingIsBounded)
{
    // Every file opens a branch to a new file, without ever repeating one.
    const FileOpener endless = [](const std::string& name) -> std::optional<OpenedFile> {
        // Each file names one with a further x, as in f, fx, fxx, so the check for files including
        // themselves cannot end the chain and only the depth limit does.
        return OpenedFile{name, "h\n4 " + name + "x\n"};
    };
    InstrumentReadOptions options;
    options.MaxBranchDepth = 5;
    const InstrumentReading reading = ReadInstrument("f", endless, options);
    int depth = 0;
    const InstrumentLine* line = &reading.Lines.at(0);
    // Follows the single line of each file downwards. The top file is depth 0, so with a limit of
    // 5 the files fx to fxxxxx are read and the line in the last one is refused.
    while (!line->BranchLines.empty()) {
        line = &line->BranchLines[0];
        ++depth;
    }
    EXPECT_EQ(depth, 5);
    EXPECT_EQ(line->Branch, BranchState::TooDeep);
}

TEST(InstrumentFile, BranchNamesFallBackToTheIncludingFilesFolderOnRequest)
{
    // b.ins exists only beside the including file, while c.ins exists in both places with
    // different content. This separates a real fallback from one that wrongly prefers the folder.
    const MemoryFiles files{{{"dir/m.ins", "h\n4 b.ins\n4 c.ins\n"},
                             {"dir/b.ins", "h\n2\n"},
                             {"c.ins", "h\n1\n"},
                             {"dir/c.ins", "h\n2\n"}}};
    const InstrumentReading asWritten = ReadInstrument("dir/m.ins", files.Opener());
    // Without the option a name is tried only as written, so b.ins fails even though dir/b.ins
    // exists.
    EXPECT_EQ(asWritten.Lines[0].Branch, BranchState::CannotOpen);
    EXPECT_EQ(asWritten.Lines[1].BranchFile, "c.ins");
    InstrumentReadOptions options;
    options.Names = BranchNames::AsWrittenThenBesideIncludingFile;
    const InstrumentReading reading = ReadInstrument("dir/m.ins", files.Opener(), options);
    EXPECT_EQ(reading.Lines[0].Branch, BranchState::Read);
    // BranchFile holds the name that could be opened, with the folder added, and not the text of
    // the branch line.
    EXPECT_EQ(reading.Lines[0].BranchFile, "dir/b.ins");
    EXPECT_EQ(reading.Lines[1].BranchFile, "c.ins"); // found as written: no fallback
}

TEST(InstrumentFile, OverlongAssignmentTextMakesNoElement)
{
    // "Cyl.length=" has 11 characters and the semicolon one more, so 990 digits give 1002
    // characters, beyond the limit of 999.
    const std::string longValue(990, '1');
    RecordingSink sink;
    BuildInstrument(
        ReadInstrument("a.ins", MemoryFiles{{{"a.ins", "h\n1 " + longValue + "\n2\n"}}}.Opener())
            .Lines,
        sink);
    // The overlong line is dropped as a whole, not cut short, and building goes on with the next
    // line.
    EXPECT_EQ(sink.Events, Events{"Con Cone "});
    EXPECT_EQ(sink.Skipped, std::vector<std::string>{"a.ins:2"});
    // Cyl.length= and ";" around 987 characters make exactly 999: still sent.
    EXPECT_EQ(BuildText("h\n1 " + std::string(987, '2') + "\n").size(), 1u);
}

TEST(InstrumentFile, EverySkippedLineAndUnreadBranchIsAWarning)
{
    struct Case
    {
        std::map<std::string, std::string> Files; // read from "a.ins"
        std::vector<std::string> Warnings;        // "file:line: reason begins"
    };
    // The limit depends on the assignment text, so this line passes the reading and is refused
    // only by the builder. Its warning therefore arrives through the sink.
    const std::string overlong = "1 " + std::string(990, '1');
    const std::vector<Case> cases = {
        {{{"a.ins", "h\n1 1 1\n4 b.ins\n"}, {"b.ins", "h\n2\n"}}, {}},
        {{}, {"a.ins:0: cannot be opened"}},
        {{{"a.ins", "h\n9 1 2\n1 1 1\n-1\n"}},
         {"a.ins:2: skipped: type code \"9\" is not one of 0 to 8",
          "a.ins:4: skipped: type code \"-1\" is not one of 0 to 8"}},
        {{{"a.ins", "h\n4\n"}}, {"a.ins:2: branch line names no file"}},
        {{{"a.ins", "h\n\n4 hole.ins\n"}},
         {"a.ins:3: branch file \"hole.ins\" was not found or cannot be read"}},
        {{{"a.ins", "h\n4 b.ins\n"}, {"b.ins", "h\n; c\n4 a.ins\n"}},
         {"b.ins:3: branch file \"a.ins\" includes itself"}},
        {{{"a.ins", "h\n" + overlong + "\n"}},
         {"a.ins:2: skipped: its assignment text would be longer than 999 characters"}},
        {{{"a.ins", "h\n4 b.ins\n"}, {"b.ins", "h\n2\n" + overlong + "\n"}},
         {"b.ins:3: skipped: its assignment text would be longer than 999 characters"}},
    };
    for (const Case& c : cases) {
        const MemoryFiles files{c.Files};
        const InstrumentReading reading = ReadInstrument("a.ins", files.Opener());
        RecordingSink sink;
        BuildInstrument(reading.Lines, sink);
        ImportWarnings all = reading.Warnings;
        // Warnings found while building are put after those found while reading, and the expected
        // lists rely on that order.
        all.insert(all.end(), sink.Warnings.begin(), sink.Warnings.end());
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(all.size(), c.Warnings.size()) << c.Warnings.size();
        // Each warning is cut to the length of the expected text, so a case may give just the
        // beginning of a reason.
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ((all[i].File + ":" + std::to_string(all[i].LineNumber) + ": " + all[i].Reason)
                          .substr(0, c.Warnings[i].size()),
                      c.Warnings[i]);
    }
}

TEST(InstrumentFile, BranchesNestedTooDeepAreAWarning)
{
    const FileOpener endless = [](const std::string& name) -> std::optional<OpenedFile> {
        return OpenedFile{name, "h\n4 " + name + "x\n"};
    };
    InstrumentReadOptions options;
    options.MaxBranchDepth = 2;
    const InstrumentReading reading = ReadInstrument("f", endless, options);
    ASSERT_EQ(reading.Warnings.size(), 1u);
    EXPECT_EQ(reading.Warnings[0].File, "fxx");
    EXPECT_EQ(reading.Warnings[0].LineNumber, 2);
    EXPECT_EQ(reading.Warnings[0].Reason,
              "branch files nested deeper than 2 levels; the branch is empty");
}

TEST(InstrumentFile, MissingTopFileReadsAsEmpty)
{
    const InstrumentReading reading = ReadInstrument("none.ins", MemoryFiles{}.Opener());
    // Opened tells a missing file from one that holds only a header, since both give no lines.
    EXPECT_FALSE(reading.Opened);
    EXPECT_TRUE(reading.Lines.empty());
}

struct SplitCase
{
    std::string Line;
    std::vector<std::string> Fields;
};

TEST(FieldSplitter, SplitsAtCommasBlanksAndBoth)
{
    // Characters below the blank, such as tab and \x01, separate like blanks. Blanks around a
    // comma belong to that comma, so "1 , 10" has two fields and "1, ,0.5" has an empty one in the
    // middle. A comma ends a field but does not start another at the end of the line: "1," gives
    // one field and ",," gives two empty ones.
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
    // A doubled quote inside quotes stands for one quote, and a missing closing quote lets the
    // field run to the end of the line. The closing quote ends the field even without a separator,
    // so "ab"cd gives ab and cd.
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
    // The length is passed because a string made from the literal alone would already stop at the
    // zero character, and the splitter would never see it. In the second text the zero ends the
    // field inside open quotes.
    EXPECT_EQ(SplitFields(std::string("1,2\0,3", 6)), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SplitFields(std::string("1,\"a\0b\"", 7)), (std::vector<std::string>{"1", "a"}));
}

struct CodeCase
{
    std::string Field;
    int Code;
};

TEST(TypeCode, ConvertsLikeTheRulesOfTheFormat)
{
    // Conversion stops at the first character that does not fit and gives 0 if no digit came
    // before it. A minus sign counts only if nothing else follows the digits: "-2" gives -2, but
    // "-3.0" gives 3. The prefixes $, x and 0x start a hexadecimal number, so "$1F" is 16 + 15 =
    // 31. Values beyond the range of int become INT_MAX or INT_MIN instead of wrapping around.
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
