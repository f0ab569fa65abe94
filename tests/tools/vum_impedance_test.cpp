// The command-line impedance calculator, run as a program on examples and small files.
#include "tool_run.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <formats/bore_list.h>
#include <formats/circuit_file.h>
#include <formats/instrument_file.h>
#include <formats/library_circuit.h>
#include <formats/note_names.h>
#include <formats/unique_names.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vum/vum.h>

namespace {

namespace fs = std::filesystem;

class VumImpedance : public ToolTest
{
protected:
    // The program's path is a macro that the build has to define; each test of this suite runs
    // that one program through Run.
    VumImpedance() : ToolTest(VUM_IMPEDANCE) {}
};

// The fields of a CSV line without quotes.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    // getline gives no field after a last comma, so "a,b," would read as two fields. The empty
    // third is added here, because the tests pick columns by number and count them.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

std::vector<std::string> Lines(const std::string& text)
{
    // The newline at the end of the text makes no extra line: "a\nb\n" gives two. A table's line
    // count is therefore its header plus its rows, while an empty line in the middle would count.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::vector<double>> Rows(const std::string& csv)
{
    std::vector<std::vector<double>> rows;
    const std::vector<std::string> lines = Lines(csv);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<double> row;
        std::istringstream in(lines[i]);
        for (std::string cell; std::getline(in, cell, ',');)
            row.push_back(std::strtod(cell.c_str(), nullptr)); // a text column reads as 0
        rows.push_back(row);
    }
    return rows;
}

// A title line, a tube 60 cm long with a radius of 0.75 cm, and the end piece.
// LibraryPeakFrequencies and the expected frequencies in the tests describe the same tube, so a
// change here must be made there too.
const char* const Cylinder = "cylinder\n1, 60, 0.75\n7, 0\n";

// Frequencies of the sampled maxima of |Z| of the cylinder above, from the library directly.
std::vector<double> LibraryPeakFrequencies(double fmin, double fmax, double fstep)
{
    // The library's root is asked for before the first simulator is created, and it is destroyed
    // last, after the simulator.
    EXPECT_NE(VUMRootObject(), nullptr);
    const VUMHandle simulator = VUMCreateSimulator("direct", "FrequencyDomain", "MultiModal");
    const VUMHandle cylinder = VUMCreateElement(simulator, "Cyl", "Cylinder");
    const VUMHandle termination = VUMCreateElement(simulator, "Term", "TerminationModel");
    // One text sets the frequency range and the dimensions of both elements. They are created
    // before it is applied because it speaks of them by name.
    std::ostringstream settings;
    settings << "LowerFrequencyLimit = " << fmin << "; HigherFrequencyLimit = " << fmax
             << "; FrequencyStep = " << fstep << ";"
             << "Cyl.length=60;Cyl.radius=0.75;Term.termination=Reflecting;";
    EXPECT_NE(VUMSetParameter(simulator, settings.str().c_str()), nullptr)
        << VUMGetLastErrorMessage();
    // The order of the references is the order along the bore: the tube first, then the
    // termination that closes it.
    const VUMHandle circuit = VUMCreateCircuit(simulator, "Main");
    VUMAppendReference(circuit, cylinder);
    VUMAppendReference(circuit, termination);
    const VUMHandle curve = VUMInputImpedance(circuit);
    EXPECT_NE(curve, nullptr) << VUMGetLastErrorMessage();
    std::vector<double> peaks;
    // Without a curve the expectation above has already failed, and the list stays empty instead
    // of a null handle being read.
    if (curve != nullptr) {
        const VUMHandle value = VUMGetValue(curve);
        std::vector<VUMTriple> points;
        for (int i = 0; i < VUMGetLength(value); ++i)
            points.push_back(VUMGetTriple(value, i));
        const auto magnitude = [&](std::size_t i) {
            return std::hypot(points[i].re, points[i].im);
        };
        // The first and last samples have only one neighbour and are not counted. A rise must be
        // strict but a fall need not be, so two equal samples at the top give one peak: in 1, 3,
        // 3, 2 only the first 3 counts. Writing i + 1 < size also keeps an empty curve from
        // underflowing.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            if (magnitude(i) > magnitude(i - 1) && magnitude(i) >= magnitude(i + 1))
                peaks.push_back(points[i].frequency);
    }
    // The peaks are plain numbers by now, so nothing returned depends on the handles destroyed
    // here.
    VUMDestroySimulator(simulator);
    VUMRootDestroy();
    return peaks;
}

TEST_F(VumImpedance, WritesTheCurveWithHeaderAndOneRowPerFrequency)
{
    const RunResult result =
        Run({"--fmin", "100", "--fmax", "200", "--fstep", "10", KALVORI_EXAMPLES "/clarinet.txt"});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Out);
    // Both limits are part of the range: 100, 110, ... 200 are 11 frequencies, and the header is
    // the twelfth line.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "frequency,real,imaginary,magnitude,phase");
    const std::vector<std::vector<double>> rows = Rows(result.Out);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Asserted rather than expected, since the checks below index up to column 4. The
        // magnitude is compared relative to its own size, while the phase, in degrees and never
        // beyond 180, has an absolute tolerance.
        ASSERT_EQ(rows[i].size(), 5u);
        EXPECT_DOUBLE_EQ(rows[i][0], 100 + 10.0 * i);
        EXPECT_NEAR(rows[i][3], std::hypot(rows[i][1], rows[i][2]), 1e-9 * rows[i][3]);
        EXPECT_NEAR(rows[i][4], std::atan2(rows[i][2], rows[i][1]) * 180 / std::acos(-1.0), 1e-9);
    }
}

TEST_F(VumImpedance, ThreadsAskedForGiveTheSameCurve)
{
    const std::vector<std::string> input = {"--fstep", "0.5", KALVORI_EXAMPLES "/trumpet.txt"};
    // The run without --threads is the reference. The outputs are compared as text, so the way the
    // frequencies are shared among threads must not change a single digit or the order of the
    // rows.
    const RunResult shared = Run(input);
    ASSERT_EQ(shared.ExitStatus, 0) << shared.Err;
    for (const char* threads : {"1", "3"}) {
        // The option goes before the arguments of the reference run, which stay the same, so the
        // thread count is the only difference between the two.
        std::vector<std::string> arguments = {"--threads", threads};
        arguments.insert(arguments.end(), input.begin(), input.end());
        const RunResult result = Run(arguments);
        ASSERT_EQ(result.ExitStatus, 0) << result.Err;
        EXPECT_EQ(result.Out, shared.Out) << threads;
    }
}

TEST_F(VumImpedance, ReadsASmallInstrumentFileIntoTheOutputFile)
{
    const fs::path input = Write("tube.ins", Cylinder);
    const fs::path output = Folder / "curve.csv";
    const RunResult result = Run(
        {"--fmin", "50", "--fmax", "60", "--fstep", "2.5", "-o", output.string(), input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    // With -o the table goes to the file alone; nothing of it may appear on standard output as
    // well.
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, ""); // no progress line when standard error is not a terminal
    const std::vector<std::string> lines = Lines(ReadFile(output));
    // 50, 52.5, 55, 57.5 and 60 Hz make five rows below the header. The step is not a whole
    // number, and the upper limit must still be reached exactly.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "frequency,real,imaginary,magnitude,phase");
    EXPECT_EQ(Rows(ReadFile(output)).back()[0], 60.0);
}

TEST_F(VumImpedance, PeaksMatchTheLibraryCalledDirectly)
{
    const fs::path input = Write("tube.ins", Cylinder);
    const RunResult result =
        Run({"--peaks", "--fmin", "50", "--fmax", "1200", "--fstep", "1", input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_EQ(Lines(result.Out).at(0),
              "frequency,magnitude,q,note,note_cents,ratio,ratio_cents,kind");
    const std::vector<std::vector<double>> peaks = Rows(result.Out);
    // The same range and step as on the command line. The library's maxima lie on the 1 Hz grid
    // while the program places a peak between samples, so the two may differ by half a step.
    const std::vector<double> direct = LibraryPeakFrequencies(50, 1200, 1);
    // Both counts are settled before the loop, which reads the two lists with one index.
    ASSERT_EQ(peaks.size(), direct.size());
    ASSERT_EQ(peaks.size(), 4u); // quarter-wave resonances near 140, 425, 709, 994 Hz
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i][0], direct[i], 0.5);
}

TEST_F(VumImpedance, LosslessCylinderPeaksAtThePublishedFrequencies)
{
    // 60 cm x 7.5 mm, ideal open end, 20 degrees: (2n - 1) c / 4L.
    const fs::path input = Write("tube.ins", Cylinder);
    // Losses would lower the peaks: the same tube has its first one near 140 Hz with them and at
    // 143.034 Hz without. The formula holds only for the lossless tube.
    const RunResult result = Run({"--peaks", "--no-losses", "--fmin", "100", "--fmax", "1100",
                                  "--fstep", "0.05", input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::vector<double>> peaks = Rows(result.Out);
    // With 4L = 2.4 m the first value is c / 2.4 m, and the others are 3, 5 and 7 times as much: 3
    // · 143.034 = 429.102.
    const std::vector<double> published = {143.034, 429.102, 715.170, 1001.238};
    ASSERT_EQ(peaks.size(), published.size());
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i][0], published[i], 0.05);
}

TEST_F(VumImpedance, MinimaAndTuningAreAskedForOnTheCommandLine)
{
    // Lossless 60 cm cylinder at 20 degrees: minima at multiples of c / 2L = 286.068 Hz; the
    // first peak, 143.034 Hz, lies 45.4 cents below D3 with A4 = 440 Hz, and 44.1 cents below
    // D#3 with A4 = 415 Hz.
    const fs::path input = Write("tube.ins", Cylinder);
    const RunResult result = Run({"--peaks", "--minima", "--no-losses", "--a4", "415", "--fmin",
                                  "100", "--fmax", "600", input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Out);
    // Between 100 and 600 Hz lie the peak at 143, the minimum at 286, the peak at 429 and the
    // minimum at 572; the header is the fifth line. Peaks and minima share one table in order of
    // frequency.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[1], ::testing::HasSubstr(",D#3,"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(",peak"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(",minimum"));
    // D#3 is 18 semitones below A4, so at 415 Hz it is 415 / 2^1.5 = 146.72 Hz, and 1200 ·
    // log2(143.034 / 146.72) = -44.1 cents. Rows leaves out the header, so index 0 is the line
    // checked above as lines[1].
    EXPECT_NEAR(Rows(result.Out)[0][4], -44.10, 0.01);
    EXPECT_NEAR(Rows(result.Out)[1][0], 286.068, 0.01);
    EXPECT_NEAR(Rows(result.Out)[3][0], 572.136, 0.01);
    // A tuning of zero is refused as a wrong use of the command line, with the same status 2 as
    // options that do not go together.
    EXPECT_EQ(Run({"--peaks", "--a4", "0", input.string()}).ExitStatus, 2);
}

TEST_F(VumImpedance, SideBranchFileIsFoundBesideTheIncludingFile)
{
    const std::vector<std::string> range = {"--peaks", "--fmax", "1200", "--fstep", "1"};
    // Returns the whole table as text, so that two bores count as equal only when each digit of
    // each peak agrees.
    const auto peaks = [&](const std::string& file) {
        std::vector<std::string> arguments = range;
        arguments.push_back(file);
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.ExitStatus, 0) << result.Err;
        return result.Out;
    };
    // The branch file is in the scratch folder, but the program runs in the test's own working
    // directory. The bare name hole.ins in main.ins is therefore found through the folder of
    // main.ins.
    Write("hole.ins", "hole\n1 0.4 0.4\n7 1\n");
    const std::string withHole =
        peaks(Write("main.ins", "m\n1 30 0.75\n4 hole.ins\n1 25 0.75\n7 1\n").string());
    const std::string withoutHole =
        peaks(Write("plain.ins", "m\n1 30 0.75\n1 25 0.75\n7 1\n").string());
    // A branch that is not found is only a warning and the run still succeeds. The exit status
    // would not show that the hole was dropped, but equal peaks would.
    EXPECT_NE(withHole, withoutHole);
    // The example holds the same tube and hole, its branch named relative to its folder.
    EXPECT_EQ(peaks(KALVORI_EXAMPLES "/tone-hole-tube.ins"), withHole);
}

TEST_F(VumImpedance, MissingBranchFileIsAWarning)
{
    const RunResult result =
        Run({"--fmax", "100", Write("m.ins", "m\n1 30 0.75\n4 nowhere.ins\n").string()});
    // The curve is still calculated without the branch, so the only sign is the file's name on
    // standard error.
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_THAT(result.Err, ::testing::HasSubstr("nowhere.ins"));
}

TEST_F(VumImpedance, SkippedInputIsWarnedOnStandardErrorAndTheCurveStillWritten)
{
    struct Case
    {
        std::string File;
        std::string Text;
        std::string Err;
    };
    // In the first case 20,5 still counts as position 20, so three points give two blocks. In the
    // second the unknown type code is skipped, and the tube and the end piece remain. The messages
    // name the bare file, although the program is given its full path.
    const std::vector<Case> cases = {
        {"bore.txt", "0 1.5\n10 1.5\n20,5 1.5\n",
         "vum-impedance: warning: Created 2 blocks from bore.txt.\n"
         "bore.txt, line 3: \"20,5\" reads as 20: a comma is neither a decimal point nor a "
         "separator in a bore list\n"},
        {"m.ins", "m\n1 30 0.75\n12 1 1\n7 0\n",
         "vum-impedance: warning: Created 2 blocks from m.ins.\n"
         "m.ins, line 3: skipped: type code \"12\" is not one of 0 to 8\n"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(
            {"--fmin", "100", "--fmax", "110", "--fstep", "10", Write(c.File, c.Text).string()});
        ASSERT_EQ(result.ExitStatus, 0) << result.Err;
        // The whole of standard error is compared, so one warning more or a changed word fails. A
        // change to these messages has to be made in the table above too.
        EXPECT_EQ(result.Err, c.Err);
        // 100 and 110 Hz: skipped input does not shorten the curve.
        EXPECT_EQ(Rows(result.Out).size(), 2u) << c.File;
    }
}

TEST_F(VumImpedance, BadInputFailsWithAMessage)
{
    struct Case
    {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // The file itself can be read, so a case that uses it fails because of its options.
    const std::string tube = Write("tube.ins", Cylinder).string();
    // Each case is paired with a piece of the message that must tell the user the cause. The
    // overflow case needs --bore-list because its file is named .ins, which would otherwise be
    // read as an instrument; its 1e999 is larger than a double can hold.
    const std::vector<Case> cases = {
        {{(Folder / "missing.ins").string()}, "missing.ins"},
        {{(Folder / "missing.txt").string()}, "missing.txt"},
        {{}, "no input file"},
        {{tube, tube}, "more than one"},
        {{"--fmax", "abc", tube}, "--fmax"},
        {{"--fmin", "nan", tube}, "--fmin"},
        {{"--fmin", "500", "--fmax", "100", tube}, "maximum frequency"},
        {{"--fstep", "0", tube}, "f_step"},
        {{"--modes", "0", tube}, "--modes"},
        {{"--modes", "2.5", tube}, "--modes"},
        {{"--threads", "0", tube}, "--threads"},
        {{"--threads", "4097", tube}, "count of threads 4097 is out of range"},
        {{"--bogus", tube}, "--bogus"},
        {{tube, "--fmin"}, "needs a value"},
        {{"--temperature", "-400", tube}, "Temperature"},
        {{Write("bad.ins", "h\n1 10 )(\n").string()}, "refuses"},
        {{Write("header.ins", "header only\n").string()}, "no element"},
        {{"--bore-list", Write("overflow.ins", "0 1 10 1 1e999 2").string()}, "range"},
        {{"--tuning", tube}, "--tuning applies to circuit files only"},
        {{"--fingering", "E3", tube}, "--fingering applies to circuit files only"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.Arguments);
        EXPECT_NE(result.ExitStatus, 0) << c.Message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(c.Message));
        // A failed run leaves standard output empty, so a script that reads the table never gets
        // part of one.
        EXPECT_EQ(result.Out, "") << c.Message;
    }
}

// The circuit the program draws when it imports a file, as a save writes it: blocks named and
// set as the import names and sets them, each wired to the block before it in its chain and a
// side branch's first block to the block before the branch, parameters as the library's
// definition strings read them.
class ImportedDocument : public format::InstrumentSink
{
public:
    ImportedDocument() : Simulator(VUMCreateSimulator("import", "FrequencyDomain", "MultiModal"))
    {
        // The main chain is open from the start, with no block yet. Add and BeginBranch both read
        // the last entry, so the list must not become empty.
        Previous.push_back("");
    }
    ~ImportedDocument() override { VUMDestroySimulator(Simulator); }

    // Picks the reader by the file's extension, lets the sink collect blocks and wires while the
    // file is read, and returns a copy of the collected document. The root is asked for first
    // because the sink's constructor creates a simulator.
    static format::CircuitDocument Of(const std::string& fileName)
    {
        EXPECT_NE(VUMRootObject(), nullptr);
        format::CircuitDocument document;
        {
            // The inner block ends the sink's life, and with it its simulator, before the root is
            // destroyed below. The document is copied out before that.
            ImportedDocument sink;
            if (fs::path(fileName).extension() == ".ins") {
                format::InstrumentReadOptions options;
                // A branch name is tried as written and then beside the file that includes it,
                // which the nested files in the scratch folder depend on.
                options.Names = format::BranchNames::AsWrittenThenBesideIncludingFile;
                // The instrument's lines come back as calls of the sink: UniqueName, AddElement,
                // BeginBranch and EndBranch. A bore list has no branches, so its cones go straight
                // to Add.
                format::BuildInstrument(
                    format::ReadInstrument(fileName, format::OpenDiskFile, options).Lines, sink);
            } else {
                format::ReadBoreList(ReadFile(fileName), [&](const format::ConeSegment& cone) {
                    // The name is settled before the assignments are written, since their text
                    // contains it.
                    const std::string name = sink.UniqueName("C");
                    sink.Add(name, "Cone", format::ConeAssignmentText(name, cone));
                });
            }
            document = sink.Document;
        }
        VUMRootDestroy();
        return document;
    }

    // Only looks for a free name. It is marked as taken in Add, so a block has to be added before
    // the next name with the same prefix is asked for.
    std::string UniqueName(const std::string& prefix) override { return Names.Free(prefix); }
    void AddElement(const format::InstrumentLine&, const std::string& name,
                    const std::string& model, const std::string& assignments) override
    {
        Add(name, model, assignments);
    }
    // A branch starts with a copy of the block it leaves from, and EndBranch drops the branch's
    // entry. With Tube, a branch holding Hole, then Bell, the wires are Tube to Hole and Tube to
    // Bell. The calls must come in pairs, or later blocks are wired to the wrong chain.
    void BeginBranch() override { Previous.push_back(Previous.back()); }
    void EndBranch() override { Previous.pop_back(); }

private:
    void Add(const std::string& name, const std::string& model, const std::string& assignments)
    {
        // The element has to exist under its name before the assignments, which address it by that
        // name, are applied.
        const VUMHandle element = VUMCreateElement(Simulator, name.c_str(), model.c_str());
        Names.Take(name);
        // A block without assignments keeps what the library gave it; the library is not called
        // with an empty text.
        EXPECT_TRUE(assignments.empty() || VUMSetParameter(Simulator, assignments.c_str()))
            << VUMGetLastErrorMessage();
        // Blocks are laid out eight to a row, 100 apart across and 60 down. Block number 9,
        // counted from 0, is in column 1 of row 1, at left 150 and top 110. The parameters are
        // read after the assignments, so the document holds the values as set.
        const int count = static_cast<int>(Document.Blocks.size());
        Document.Blocks.push_back({name, model, 50 + 100 * (count % 8), 50 + 60 * (count / 8),
                                   format::ReadLibraryParameters(element)});
        // The first block of the main chain has nothing before it and gets no wire. A branch's
        // first block finds the block copied by BeginBranch here.
        if (!Previous.back().empty())
            Document.Wires.push_back({Previous.back(), 0, name, 0});
        // Only the innermost open chain moves on; the chains around it keep their last block until
        // the branch ends.
        Previous.back() = name;
    }

    VUMHandle Simulator;
    format::UniqueNames Names;
    format::CircuitDocument Document;
    std::vector<std::string> Previous; // per open chain, its last block ("" before the first)
};

TEST_F(VumImpedance, CircuitFileGivesTheCurveOfTheImportToTheLastDigit)
{
    // Branches nested two deep, written beside the test's files.
    Write("inner.ins", "inner\n1 0.3 0.2\n7 0\n");
    // The hole branch includes another branch between two of its own pieces, so the chain has to
    // go on after the inner branch ends. The main bore uses hole.ins twice, which makes the import
    // find new names for the same pieces.
    Write("hole.ins", "hole\n1 0.4 0.4\n4 inner.ins\n2 0.5 0.4 0.6\n7 1\n");
    const std::string nested =
        Write("nested.ins", "m\n1 20 0.75\n4 hole.ins\n1 15 0.75\n4 hole.ins\n3 30 0.75 5 0.6\n"
                            "7 1\n")
            .string();
    const std::vector<std::string> range = {"--fmin", "30", "--fmax", "1500", "--fstep", "0.5"};
    for (const std::string& imported : {std::string(KALVORI_EXAMPLES "/tone-hole-tube.ins"),
                                        std::string(KALVORI_EXAMPLES "/flute-like.ins"),
                                        std::string(KALVORI_EXAMPLES "/trumpet.txt"), nested}) {
        const format::CircuitDocument document = ImportedDocument::Of(imported);
        ASSERT_FALSE(document.Blocks.empty()) << imported;
        // The extension .kalvori makes the program read this as a circuit file. The name is
        // otherwise that of the imported file.
        const fs::path circuit = Write(fs::path(imported).stem().string() + ".kalvori",
                                       format::WriteCircuitFile(document));

        std::vector<std::string> arguments = range;
        arguments.push_back(imported);
        const RunResult import = Run(arguments);
        // Only the file changes between the two runs; the range in front of it is the same.
        arguments.back() = circuit.string();
        const RunResult reopened = Run(arguments);

        ASSERT_EQ(import.ExitStatus, 0) << import.Err;
        ASSERT_EQ(reopened.ExitStatus, 0) << reopened.Err;
        EXPECT_EQ(reopened.Err, "");
        // From 30 to 1500 Hz in steps of 0.5 there are 1470 / 0.5 + 1 = 2941 frequencies. The
        // count also shows that the two equal outputs are not both empty.
        EXPECT_EQ(Rows(import.Out).size(), 2941u);
        EXPECT_TRUE(reopened.Out == import.Out) << imported; // the whole CSV, every digit
    }
}

// Two sources, A -> B and C; the file's own range is 100 to 110 Hz in steps of 10.
std::string TwoChains()
{
    format::CircuitDocument document;
    // The upper limit and the length of C are expressions, so the file only works if references
    // are resolved: 100 + 10 = 110 Hz and 2 · 30 = 60 cm. A and C have no incoming wire, so either
    // could be the start.
    document.Settings = {{"LowerFrequencyLimit", "100"},
                         {"HigherFrequencyLimit", "LowerFrequencyLimit + 10"},
                         {"FrequencyStep", "10"}};
    document.Blocks = {{"A", "Cylinder", 0, 0, {{"length", "30"}, {"radius", "0.75"}}},
                       {"B", "TerminationModel", 100, 0, {{"termination", "Reflecting"}}},
                       {"C", "Cylinder", 0, 100, {{"length", "A.length*2"}}}};
    document.Wires = {{"A", 0, "B", 0}};
    return format::WriteCircuitFile(document);
}

TEST_F(VumImpedance, CircuitFileStartsWhereToldAndKeepsItsSettingsUnlessOverridden)
{
    const std::string circuit = Write("two.kalvori", TwoChains()).string();
    // The same text under an extension that does not mark a circuit file; the last case names its
    // kind with --circuit.
    const std::string renamed = Write("two.json", TwoChains()).string();
    struct Case
    {
        std::vector<std::string> Arguments;
        std::vector<double> Frequencies;
    };
    // An option replaces only its own setting: --fmax 130 adds 120 and 130 Hz, while the lower
    // limit and the step still come from the file. The comparisons after the loop pick outputs by
    // position, so a new case belongs at the end.
    const std::vector<Case> cases = {
        {{"--start", "A", circuit}, {100, 110}},
        {{"--start", "C", circuit}, {100, 110}},
        {{"--start", "A", "--fmax", "130", circuit}, {100, 110, 120, 130}},
        {{"--start", "A", "--circuit", renamed}, {100, 110}},
    };
    std::vector<std::string> outputs;
    for (const Case& c : cases) {
        const RunResult result = Run(c.Arguments);
        ASSERT_EQ(result.ExitStatus, 0) << result.Err;
        std::vector<double> frequencies;
        for (const std::vector<double>& row : Rows(result.Out))
            frequencies.push_back(row[0]);
        EXPECT_EQ(frequencies, c.Frequencies) << c.Arguments[1];
        outputs.push_back(result.Out);
    }
    EXPECT_NE(outputs[0], outputs[1]); // the chain from C is another circuit
    EXPECT_EQ(outputs[3], outputs[0]);
}

TEST_F(VumImpedance, CircuitFileLoopIsWarnedAndLeftOut)
{
    // The line runs A, B and back to A; B's first wire starts a side branch to Hole.
    format::CircuitDocument document;
    document.Blocks = {
        {"A", "Cylinder", 0, 0, {}}, {"B", "Cylinder", 0, 0, {}}, {"Hole", "Cylinder", 0, 0, {}}};
    // The last wire of B carries the line on, and it leads back to A. Each block has an incoming
    // wire, so no chain has a beginning and the run has to name one with --start.
    document.Wires = {{"A", 0, "B", 0}, {"B", 0, "Hole", 0}, {"B", 0, "A", 0}};
    const RunResult result =
        Run({"--fmax", "100", "--start", "A",
             Write("loop.kalvori", format::WriteCircuitFile(document)).string()});
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_THAT(result.Err, ::testing::HasSubstr("circular reference: block \"A\""));
    // The curve is still complete after the loop is left out: 10 to 100 Hz in steps of 2 are 46
    // rows.
    EXPECT_EQ(Rows(result.Out).size(), 46u);
}

// The README's example means what it says: its references resolve to the tube's radius and
// its wires make the hole a side branch of the line tube, bell, end.
TEST_F(VumImpedance, CircuitFileExampleIsTheCircuitItDescribes)
{
    const RunResult result = Run({KALVORI_EXAMPLES "/side-hole.kalvori"});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;

    ASSERT_NE(VUMRootObject(), nullptr);
    const VUMHandle simulator = VUMCreateSimulator("direct", "FrequencyDomain", "MultiModal");
    // The side branch is a circuit of its own, referred to from the main one between Tube and
    // Bell. Its place in that order is where the hole sits on the bore, so the order of these
    // calls matters.
    const VUMHandle main = VUMCreateCircuit(simulator, "Main");
    const VUMHandle branch = VUMCreateCircuit(simulator, "Branch");
    VUMAppendReference(main, VUMCreateElement(simulator, "Tube", "Cylinder"));
    VUMAppendReference(main, branch);
    VUMAppendReference(branch, VUMCreateElement(simulator, "Hole", "Cylinder"));
    VUMAppendReference(main, VUMCreateElement(simulator, "Bell", "Cone"));
    VUMAppendReference(main, VUMCreateElement(simulator, "End", "TerminationModel"));
    ASSERT_NE(VUMSetParameter(simulator, "Tube.length = 30; Tube.radius = 0.75; Hole.length = 0.4;"
                                         "Hole.radius = 0.375; Bell.length = 25; Bell.r1 = 0.75;"
                                         "Bell.r2 = 3; End.termination = Zorumski"),
              nullptr);
    const VUMHandle curve = VUMGetValue(VUMInputImpedance(main));
    const std::vector<std::vector<double>> rows = Rows(result.Out);
    // Both counts are settled first, because the loop reads the table and the curve with the same
    // index.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(VUMGetLength(curve)));
    ASSERT_EQ(rows.size(), 896u); // 10 to 1800 Hz in steps of 2
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const VUMTriple point = VUMGetTriple(curve, static_cast<int>(i));
        // The values are compared exactly, so the table must carry enough digits for a double to
        // come back unchanged.
        EXPECT_EQ(rows[i][0], point.frequency);
        EXPECT_EQ(rows[i][1], point.re) << point.frequency;
        EXPECT_EQ(rows[i][2], point.im) << point.frequency;
    }
    VUMRootDestroy();
}

// A tube with one tone hole and three fingerings, 20–1500 Hz.
const char* const Woodwind = R"({"format": "kalvori-circuit", "version": 2,
 "simulator": {"LowerFrequencyLimit": "20", "HigherFrequencyLimit": "1500", "FrequencyStep": "1"},
 "snapToGrid": false,
 "blocks": [
  {"name": "Tube", "prototype": "Cylinder", "left": 0, "top": 0,
   "parameters": {"length": "45", "radius": "0.75"}},
  {"name": "H1", "prototype": "ToneHole", "left": 0, "top": 0, "parameters": {"radius": "0.4"}},
  {"name": "Foot", "prototype": "Cylinder", "left": 0, "top": 0,
   "parameters": {"length": "15", "radius": "0.75"}},
  {"name": "End", "prototype": "TerminationModel", "left": 0, "top": 0,
   "parameters": {"termination": "Unflanged"}}],
 "wires": [{"from": "Tube", "output": 0, "to": "H1", "input": 0},
           {"from": "H1", "output": 0, "to": "Foot", "input": 0},
           {"from": "Foot", "output": 0, "to": "End", "input": 0}],
 "fingerings": {"a4": 440, "resonance": "peak", "rows": [
  {"name": "open", "note": "F3", "register": 1, "holes": {"H1": "Open"}},
  {"name": "closed", "note": "C#3", "register": 1, "holes": {"H1": "Closed"}},
  {"name": "closed high", "note": 420, "register": 2, "holes": {"H1": "Closed"}}]}})";

TEST_F(VumImpedance, TheTuningTableIsWhatEachFingeringGivesAppliedByHand)
{
    const std::string file = Write("woodwind.kalvori", Woodwind).string();
    const RunResult tuning = Run({"--tuning", file});
    ASSERT_EQ(tuning.ExitStatus, 0) << tuning.Err;
    const std::vector<std::string> rows = Lines(tuning.Out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "fingering,note,target_hz,frequency,cents,q,magnitude");
    const struct
    {
        const char* name;
        int peak; // the register's line of --peaks
    } fingerings[] = {{"open", 1}, {"closed", 1}, {"closed high", 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(fingerings[i].name);
        const RunResult peaks = Run({"--peaks", "--fingering", fingerings[i].name, file});
        ASSERT_EQ(peaks.ExitStatus, 0) << peaks.Err;
        // The two tables order their columns differently. Frequency, Q and magnitude are fields 3,
        // 5 and 6 of the tuning table, but fields 0, 2 and 1 of the peak table.
        const std::vector<std::string> fields = Split(rows[i + 1]);
        const std::vector<std::string> peak = Split(Lines(peaks.Out)[fingerings[i].peak]);
        EXPECT_EQ(fields[0], fingerings[i].name);
        EXPECT_EQ(fields[3], peak[0]); // the same frequency, to the last digit
        EXPECT_EQ(fields[5], peak[2]); // Q
        EXPECT_EQ(fields[6], peak[1]); // |Z|
    }
    // The open hole sounds higher than the closed one.
    EXPECT_GT(std::stod(Split(rows[1])[3]), std::stod(Split(rows[2])[3]));
}

TEST_F(VumImpedance, TheExamplesTuningTablesAreTheirFingeringsPeaksAndMinima)
{
    // The clarinet is played at the peaks of |Z|, the flute at its minima.
    for (const char* example : {"clarinet-fingerings.kalvori", "flute-fingerings.kalvori"}) {
        SCOPED_TRACE(example);
        const std::string file = std::string(KALVORI_EXAMPLES "/") + example;
        const RunResult tuning = Run({"--tuning", file});
        ASSERT_EQ(tuning.ExitStatus, 0) << tuning.Err;
        const std::vector<std::string> rows = Lines(tuning.Out);
        ASSERT_GE(rows.size(), 9u); // at least eight fingerings
        // True for a name that starts with flute: rfind with position 0 looks at the start only.
        // It decides which kind of resonance is counted below.
        const bool minima = std::string(example).rfind("flute", 0) == 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string> row = Split(rows[i]);
            SCOPED_TRACE(row[0]);
            const RunResult peaks = Run({"--peaks", "--minima", "--fingering", row[0], file});
            ASSERT_EQ(peaks.ExitStatus, 0) << peaks.Err;
            // The register: the second resonance of its kind for the overblown fingerings.
            const int wanted = row[0].find('(') != std::string::npos ? 2 : 1;
            int seen = 0;
            std::string frequency;
            // The table mixes both kinds, and seen goes up only for the wanted one. For the second
            // minimum in peak, minimum, peak, minimum the search stops at the fourth. The header
            // ends in "kind" and matches neither. If there are too few resonances, frequency stays
            // empty and the comparison below fails.
            for (const std::string& line : Lines(peaks.Out)) {
                const std::vector<std::string> peak = Split(line);
                if (peak.back() == (minima ? "minimum" : "peak") && ++seen == wanted) {
                    frequency = peak[0];
                    break;
                }
            }
            EXPECT_EQ(row[3], frequency);
            EXPECT_LT(std::abs(std::stod(row[4])), 10); // within 10 cents of the note
        }
    }
}

TEST_F(VumImpedance, PlayedColumnsComeOnlyWhenAskedAndFollowThePredictedNotes)
{
    const std::string file = std::string(KALVORI_EXAMPLES "/") + "flute-fingerings.kalvori";
    const RunResult plain = Run({"--tuning", file});
    const RunResult played = Run({"--tuning", "--played", file});
    ASSERT_EQ(played.ExitStatus, 0) << played.Err;
    const std::vector<std::string> plainRows = Lines(plain.Out), playedRows = Lines(played.Out);
    EXPECT_EQ(plainRows[0], "fingering,note,target_hz,frequency,cents,q,magnitude");
    // The two columns are added at the end, so a reader that picks the older columns by number is
    // not disturbed.
    EXPECT_EQ(playedRows[0], plainRows[0] + ",played_hz,played_cents");
    ASSERT_EQ(playedRows.size(), plainRows.size());
    for (std::size_t i = 1; i < playedRows.size(); ++i) {
        // The same table, two columns more.
        EXPECT_EQ(playedRows[i].rfind(plainRows[i] + ",", 0), 0u) << playedRows[i];
        const std::vector<std::string> row = Split(playedRows[i]);
        ASSERT_EQ(row.size(), 9u);
        // A jet sounds near the minimum of |Z| of its register.
        EXPECT_NEAR(1200 * std::log2(std::stod(row[7]) / std::stod(row[3])), 0, 20) << row[0];
        // Both cents columns are measured from the same target, so it cancels out: 1200 ·
        // log2(played / target) - 1200 · log2(frequency / target) is the interval from the
        // predicted resonance to the played note.
        EXPECT_NEAR(std::stod(row[8]) - std::stod(row[4]),
                    1200 * std::log2(std::stod(row[7]) / std::stod(row[3])), 1e-6);
    }
    // On its own the option has no table to extend, and the run ends with the status of wrong use.
    const RunResult alone = Run({"--played", file});
    EXPECT_EQ(alone.ExitStatus, 2);
    EXPECT_THAT(alone.Err, ::testing::HasSubstr("--played applies to --tuning only"));
}

TEST_F(VumImpedance, AFingeringOrATuningNeedsAFingeringTable)
{
    const std::string woodwind = Write("woodwind.kalvori", Woodwind).string();
    std::string plain = Woodwind;
    // Everything from the comma before the table is cut off, the table being last in the text, and
    // one brace closes the document again. The version is then set to 1; 12 is the length of the
    // text replaced.
    plain = plain.substr(0, plain.find(",\n \"fingerings\"")) + "}";
    plain.replace(plain.find("\"version\": 2"), 12, "\"version\": 1");
    const std::string tube = Write("tube.kalvori", plain).string();
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--fingering", "half", woodwind},
         "no fingering named \"half\" (it has open, closed, closed high)"},
        {{"--tuning", tube}, "has no fingering table"},
        {{"--fingering", "open", tube}, "has no fingering table"},
        {{"--tuning", "--peaks", woodwind}, "--tuning cannot be given with --peaks"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.arguments);
        EXPECT_NE(result.ExitStatus, 0) << c.message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(c.message));
        EXPECT_EQ(result.Out, "") << c.message;
    }
}

// The six-hole example, tuned, then each fingering's holes set by hand in a copy of the tuned
// file without its table: the first peak of each is its note.
TEST_F(VumImpedance, TheTunedSixHoleExamplePlaysEachNoteWithItsHolesSetByHand)
{
    const std::string example = KALVORI_EXAMPLES "/six-hole-reed.kalvori";
    const std::string tuned = (Folder / "tuned.kalvori").string();
    const RunResult result = Run({"--optimise", "-o", tuned, example});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::string> out = Lines(result.Out);
    ASSERT_EQ(out.size(), 2 * 9u);
    EXPECT_EQ(out[0], "tuning before:");
    EXPECT_THAT(out[9], ::testing::MatchesRegex("tuning after [0-9]+ evaluations:"));

    const format::CircuitDocument before = format::ReadCircuitFile(ReadFile(example));
    const format::CircuitDocument after = format::ReadCircuitFile(ReadFile(tuned));
    // Only the free parameters changed.
    format::CircuitDocument expected = after;
    // Each free parameter of the tuned file is put back to its old value. If the result equals the
    // old document, nothing else has changed: no other value, wire, block or table entry. The
    // indices are shared by both documents, so this relies on the written file keeping the order
    // of blocks and parameters.
    for (const format::FreeParameter& free : after.Optimise->Free)
        for (std::size_t b = 0; b < after.Blocks.size(); ++b)
            for (std::size_t p = 0; p < after.Blocks[b].Parameters.size(); ++p)
                if (after.Blocks[b].Name == free.Block &&
                    after.Blocks[b].Parameters[p].Name == free.Parameter)
                    expected.Blocks[b].Parameters[p] = before.Blocks[b].Parameters[p];
    EXPECT_EQ(expected, before);

    for (const format::Fingering& fingering : after.Fingerings->Rows) {
        SCOPED_TRACE(fingering.Name);
        // Each fingering starts from a fresh copy, so no hole keeps its state from the one before.
        // Without the table and the list of free parameters, only the states written below tell
        // the fingerings apart.
        format::CircuitDocument byHand = after;
        byHand.Fingerings.reset();
        byHand.Optimise.reset();
        // A hole's state goes into the existing parameter "state" of the block with its name.
        // Nothing is added, so a block that does not list the parameter stays as it is.
        for (const format::HoleSetting& hole : fingering.Holes)
            for (format::CircuitBlock& block : byHand.Blocks)
                if (block.Name == hole.Block)
                    for (format::CircuitParameter& parameter : block.Parameters)
                        if (parameter.Name == "state")
                            parameter.Value = hole.State;
        const std::string file = Write("by-hand.kalvori", format::WriteCircuitFile(byHand)).string();
        const RunResult peaks = Run({"--peaks", file});
        ASSERT_EQ(peaks.ExitStatus, 0) << peaks.Err;
        const double first = std::stod(Split(Lines(peaks.Out).at(1))[0]);
        // The distance from the note is measured in cents. The note has to be given by name here;
        // one given as a frequency has no name to look up.
        EXPECT_NEAR(1200 * std::log2(first / *format::NoteFrequency(fingering.Note.Name)), 0, 0.1);
    }
}

// Two fingerings and two free lengths, tuned from far off by the global search.
TEST_F(VumImpedance, TheGlobalSearchTunesWhatItIsGiven)
{
    std::string text = Woodwind;
    // Takes out the third fingering, from the comma before it to the brackets that close the
    // table. Two notes remain for the two free lengths.
    text.replace(text.find(",\n  {\"name\": \"closed high\""),
                 text.find("]}}") - text.find(",\n  {\"name\": \"closed high\""), "");
    // The document's last brace is replaced by the list of free parameters, whose text ends with a
    // closing brace of its own.
    text.replace(text.rfind("}"), 1,
                 R"(, "optimise": {"free": [
  {"block": "Tube", "parameter": "length", "min": 30, "max": 60},
  {"block": "Foot", "parameter": "length", "min": 5, "max": 30}]}})");
    const std::string file = Write("woodwind.kalvori", text).string();
    const std::string tuned = (Folder / "tuned.kalvori").string();
    const RunResult result = Run({"--optimise", "--global", "-o", tuned, file});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::string> out = Lines(result.Out);
    ASSERT_EQ(out.size(), 8u);
    for (std::size_t i = 6; i < 8; ++i)
        EXPECT_LT(std::abs(std::stod(Split(out[i])[4])), 0.1) << out[i];
    // The search must have had something to do: a start that was already in tune would pass the
    // check above without any tuning.
    EXPECT_GT(std::abs(std::stod(Split(out[2])[4])), 10) << out[2];
    const RunResult tuning = Run({"--tuning", tuned});
    EXPECT_EQ(Lines(tuning.Out), std::vector<std::string>(out.begin() + 5, out.end()));
}

// A pipe and a bell ending unflanged, with the three dimensions free.
std::string PipeAndBell(const char* pipe, const char* bell, const char* r2)
{
    // The bell's r1 refers to the pipe's radius, so the two stay joined without a step. The bounds
    // below contain both the known bore and the guess used in the test. The order length, r1, r2
    // matters, since that test finds r2 by its position.
    return std::string(R"({"format": "kalvori-circuit", "version": 2,
 "simulator": {"LowerFrequencyLimit": "20", "HigherFrequencyLimit": "1500", "FrequencyStep": "1"},
 "snapToGrid": false,
 "blocks": [
  {"name": "Pipe", "prototype": "Cylinder", "left": 0, "top": 0,
   "parameters": {"length": ")") + pipe + R"(", "radius": "0.75"}},
  {"name": "Bell", "prototype": "Cone", "left": 0, "top": 0,
   "parameters": {"length": ")" + bell + R"(", "r1": "Pipe.radius", "r2": ")" + r2 + R"("}},
  {"name": "End", "prototype": "TerminationModel", "left": 0, "top": 0,
   "parameters": {"termination": "Unflanged"}}],
 "wires": [{"from": "Pipe", "output": 0, "to": "Bell", "input": 0},
           {"from": "Bell", "output": 0, "to": "End", "input": 0}],
 "optimise": {"free": [{"block": "Pipe", "parameter": "length", "min": 20, "max": 60},
                       {"block": "Bell", "parameter": "length", "min": 5, "max": 40},
                       {"block": "Bell", "parameter": "r2", "min": 1, "max": 4}]}})";
}

// The curve vum-impedance writes for a bore is the measurement a guess is fitted to.
TEST_F(VumImpedance, AFitToAMeasuredCurveFindsTheBoreThatGaveIt)
{
    const std::string known = Write("known.kalvori", PipeAndBell("40", "20", "2")).string();
    const std::string curve = (Folder / "measured.csv").string();
    // The curve is written with the file's own range and step, the same ones that the guess has.
    ASSERT_EQ(Run({"-o", curve, known}).ExitStatus, 0);
    // Each free dimension starts away from the known one: 36 for 40, 24 for 20 and 1.5 for 2. The
    // fit has to move all three, with the pipe too short and the bell too long.
    const std::string guess = Write("guess.kalvori", PipeAndBell("36", "24", "1.5")).string();
    const std::string tuned = (Folder / "fitted.kalvori").string();
    const RunResult result = Run({"--optimise", "--fit", curve, "-o", tuned, guess});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_THAT(result.Out, ::testing::HasSubstr("\npeak 1,"));
    const format::CircuitDocument fitted = format::ReadCircuitFile(ReadFile(tuned));
    EXPECT_FALSE(fitted.Fingerings); // the file's own table, which it has none of
    const double expected[] = {40, 20, 2};
    // Block and parameter of each free dimension: {1, 2} is r2 of the bell. Its r1, at index 1, is
    // an expression and is not fitted. The tolerance is a thousandth of each value, 0.04 cm for
    // the pipe.
    const std::pair<std::size_t, std::size_t> at[] = {{0, 0}, {1, 0}, {1, 2}};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::stod(fitted.Blocks[at[i].first].Parameters[at[i].second].Value),
                    expected[i], 1e-3 * expected[i]);
}

TEST_F(VumImpedance, AnOptimisationThatCannotBeDoneLeavesTheOutputAlone)
{
    const std::string woodwind = Write("woodwind.kalvori", Woodwind).string();
    std::string expression = ReadFile(KALVORI_EXAMPLES "/six-hole-reed.kalvori");
    // A free parameter must be a plain number, which the search can replace. Here the first "22",
    // the length of S1, becomes an expression; the 4 counts its quotes.
    expression.replace(expression.find("\"22\""), 4, "\"2*S2.length + 10\"");
    const std::string free = Write("expression.kalvori", expression).string();
    // The output file exists beforehand with known text, so that a run which opens it for writing
    // too early is noticed.
    const std::string output = Write("kept.kalvori", "what was there").string();
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--optimise", woodwind}, "--optimise needs -o FILE"},
        {{"--global", "-o", output, woodwind}, "--global applies to --optimise only"},
        {{"--fit", woodwind, "-o", output, woodwind}, "--fit applies to --optimise only"},
        {{"--optimise", "--fit", woodwind, "-o", output, KALVORI_EXAMPLES "/six-hole-reed.kalvori"},
         "the measured curve"},
        {{"--optimise", "--peaks", "-o", output, woodwind}, "cannot be given with --peaks"},
        {{"--optimise", "--fmax", "900", "-o", output, woodwind}, "cannot be given with --fmax"},
        {{"--optimise", "-o", output, woodwind}, "no free parameters"},
        {{"--optimise", "-o", output, free}, "(\"S1.length\") is \"2*S2.length + 10\", not a number"},
        {{"--optimise", "-o", output, (Folder / "nowhere.kalvori").string()}, "cannot open"},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.arguments);
        EXPECT_NE(result.ExitStatus, 0) << c.message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(c.message));
        EXPECT_EQ(ReadFile(output), "what was there") << c.message;
    }
}

TEST_F(VumImpedance, BadCircuitFileFailsWithAMessage)
{
    const std::string circuit = Write("two.kalvori", TwoChains()).string();
    std::string unclosed = TwoChains(); // muParser's own reason reaches the user
    // The parenthesis is left open inside the expression only, so the file is still well formed
    // and the error appears when C's length is evaluated.
    unclosed.replace(unclosed.find("A.length*2"), 10, "A.length*(2");
    std::string twiceWired = TwoChains();
    // The new wire goes in front, so the old one from A to B becomes wires[1]. It is the second to
    // reach the same input of B and the one named in the message.
    twiceWired.replace(
        twiceWired.find("\"wires\": ["), 10,
        "\"wires\": [{\"from\": \"C\", \"output\": 0, \"to\": \"B\", \"input\": 0},");
    struct Case
    {
        std::vector<std::string> Arguments;
        std::vector<std::string> Message;
    };
    // Each piece of a message has to be there: the file, the place in it and the reason. The first
    // case is the file with two chains and no --start, where the message lists both possible
    // beginnings and the option to choose one.
    const std::vector<Case> cases = {
        {{circuit}, {"two.kalvori", "\"A\", \"C\"", "--start NAME"}},
        {{"--start", "Z", circuit}, {"two.kalvori", "no block named \"Z\""}},
        {{"--start", "A", Write("tube.ins", Cylinder).string()}, {"circuit files only"}},
        {{Write("cut.kalvori", TwoChains().substr(0, 200)).string()},
         {"cut.kalvori", "truncated or malformed", "line"}},
        {{Write("bore.kalvori", "0 1\n10 1\n").string()}, {"not a Kalvori circuit file"}},
        {{"--start", "A", Write("twice.kalvori", twiceWired).string()},
         {"twice.kalvori", "wires[1]", "already wired"}},
        {{"--start", "C", Write("unclosed.kalvori", unclosed).string()},
         {"unclosed.kalvori", "block \"C\"", "\"A.length*(2\"", "Missing parenthesis"}},
        {{(Folder / "missing.kalvori").string()},
         {"cannot open the circuit file", "missing", "it does not exist"}},
        // Read without limit, /dev/zero would fill the memory.
        {{"--circuit", "/dev/zero"}, {"cannot open the circuit file", "not a regular file"}},
        {{"--circuit", Folder.string()}, {"cannot open the circuit file", "it is a directory"}},
        {{Write("proto.kalvori",
                "{\"format\": \"kalvori-circuit\", \"version\": 1, \"simulator\": {},"
                "\"snapToGrid\": false, \"wires\": [], \"blocks\": [{\"name\": \"X\","
                "\"prototype\": \"Tube\", \"left\": 0, \"top\": 0, \"parameters\": {}}]}")
              .string()},
         {"block \"X\"", "\"Tube\""}},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.Arguments);
        EXPECT_NE(result.ExitStatus, 0) << c.Message[0];
        for (const std::string& piece : c.Message)
            EXPECT_THAT(result.Err, ::testing::HasSubstr(piece));
        EXPECT_EQ(result.Out, "") << c.Message[0];
    }
}

// The calculated curve written back as a measurement: semicolons, decimal commas, magnitude and
// phase, and 1 % of noise in each part, seeded.
std::string AsNoisyMeasurement(const std::string& csv, unsigned seed)
{
    // A fixed seed repeats the noise from run to run. The standard leaves the algorithm of
    // normal_distribution open, so another standard library may give other noise for the same
    // seed.
    std::mt19937 random(seed);
    std::normal_distribution<double> error(0, 0.01);
    std::ostringstream out;
    out.precision(10);
    out << "# a calculation with noise\nFrequency (Hz);|Z| (MOhm);Phase (deg)\n";
    for (const std::vector<double>& row : Rows(csv)) {
        // Multiplying by 1 + e1 + j·e2 makes the noise relative to each point: about 1 % in
        // magnitude and 0.01 rad, or 0.57 degrees, in phase.
        const std::complex<double> z = std::complex<double>(row[1], row[2]) *
                                       std::complex<double>(1 + error(random), error(random));
        // Each row is put together in a stream of its own, so the exchange of points for commas
        // below touches only numbers. Semicolons separate the fields, so 50.5 can become 50,5
        // without splitting a field.
        std::ostringstream line;
        line.precision(10);
        // The header promises megohms and degrees, so the reader has to undo both conversions
        // before its magnitudes and phases can be compared with calculated ones.
        line << row[0] << ";" << std::abs(z) / 1e6 << ";" << std::arg(z) * 180 / std::acos(-1.0)
             << "\n";
        std::string text = line.str();
        for (char& c : text)
            c = c == '.' ? ',' : c;
        out << text;
    }
    return out.str();
}

TEST_F(VumImpedance, AMeasuredCurvesPeaksAreTheCalculatedOnesDespiteItsNoise)
{
    const fs::path tube = Write("tube.ins", Cylinder);
    const std::vector<std::string> range = {"--fmin", "50", "--fmax", "1200", "--fstep", "1"};
    // The curve and the calculated peaks share one range, so noise is the only thing between the
    // two lists of peaks.
    std::vector<std::string> curveArguments = range, peakArguments = range;
    curveArguments.push_back(tube.string());
    peakArguments.insert(peakArguments.end(), {"--peaks", tube.string()});
    const std::string curve = Run(curveArguments).Out;
    const std::vector<std::vector<double>> calculated = Rows(Run(peakArguments).Out);
    ASSERT_EQ(calculated.size(), 4u);
    // Several seeds, so that the result does not rest on one favourable pattern of noise.
    for (const unsigned seed : {1u, 2u, 3u}) {
        const RunResult measured = Run(
            {"--peaks", "--measured", Write("m.csv", AsNoisyMeasurement(curve, seed)).string()});
        ASSERT_EQ(measured.ExitStatus, 0) << measured.Err;
        // No warning may appear: the header, the semicolons and the decimal commas are all to be
        // understood as they stand.
        EXPECT_EQ(measured.Err, "");
        EXPECT_EQ(Lines(measured.Out).at(0),
                  "frequency,magnitude,q,note,note_cents,ratio,ratio_cents,kind");
        const std::vector<std::vector<double>> peaks = Rows(measured.Out);
        // Noise can make a sample higher than both its neighbours anywhere on the curve; such
        // false peaks would change the count.
        ASSERT_EQ(peaks.size(), calculated.size()) << "seed " << seed;
        // One cent at 140 Hz is about 0.08 Hz, far less than the 1 Hz between samples, so the
        // highest noisy sample alone would not be close enough.
        for (std::size_t i = 0; i < peaks.size(); ++i)
            EXPECT_NEAR(1200 * std::log2(peaks[i][0] / calculated[i][0]), 0, 1) << "seed " << seed;
    }
}

TEST_F(VumImpedance, AMeasuredCurveIsWrittenAsACalculatedOneAndItsWarningsTold)
{
    const fs::path tube = Write("tube.ins", Cylinder);
    const std::string curve = Run({"--fmin", "100", "--fmax", "200", tube.string()}).Out;
    const RunResult again = Run({"--measured", Write("curve.csv", curve).string()});
    ASSERT_EQ(again.ExitStatus, 0) << again.Err;
    EXPECT_EQ(again.Out, curve); // the same numbers, read back to the last digit
    // The second line is skipped and three points are left, the fewest that are accepted. Without
    // a header the columns are taken in a default form, which the program mentions as a warning.
    const RunResult plain =
        Run({"--measured", Write("plain.txt", "100 1 2\n110 x 2\n120 1 2\n130 1 2\n").string()});
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
    EXPECT_THAT(plain.Err, ::testing::HasSubstr("warning: Read 3 points from plain.txt."));
    EXPECT_THAT(plain.Err, ::testing::HasSubstr("plain.txt, line 2: skipped: \"x\""));
    EXPECT_THAT(plain.Err, ::testing::HasSubstr("no header"));
    // The second point has magnitude 2 at 90 degrees, so its real part is 0 and its imaginary
    // part, column 2 of the table, is 2. Read as real and imaginary it would be 90.
    const RunResult polar =
        Run({"--measured", Write("polar.txt", "1 2 0\n2 2 90\n3 2 180\n").string(),
             "--measured-form", "mag-phase"});
    ASSERT_EQ(polar.ExitStatus, 0) << polar.Err;
    EXPECT_NEAR(Rows(polar.Out).at(1).at(2), 2, 1e-12);
}

TEST_F(VumImpedance, AMeasuredCurveThatCannotBeReadFailsWithAMessage)
{
    const fs::path tube = Write("tube.ins", Cylinder);
    // A readable file with a single point, too few for a curve. The cases that fail for their
    // options can use it too, since they end with another status.
    const fs::path measured = Write("m.csv", "f,re,im\n1,1,0\n");
    struct Case
    {
        std::vector<std::string> Arguments;
        int Status;
        std::string Message;
    };
    // Status 1 stands for a measurement that cannot be used and status 2 for options that do not
    // go together, so a script can tell the two apart.
    const std::vector<Case> cases = {
        {{"--measured", measured.string()}, 1, "fewer than the 3"},
        {{"--measured", (Folder / "none.csv").string()}, 1, "it does not exist"},
        // Read without limit, /dev/zero would fill the memory.
        {{"--measured", "/dev/zero"}, 1, "not a regular file"},
        {{"--measured", measured.string(), tube.string()}, 2, "give no input file"},
        {{"--measured", measured.string(), "--tuning"}, 2, "--measured cannot be given"},
        {{"--measured-form", "mag-phase", tube.string()}, 2, "applies to --measured only"},
        {{"--measured", measured.string(), "--measured-form", "polar"}, 2, "re-im or mag-phase"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.Arguments);
        EXPECT_EQ(result.ExitStatus, c.Status) << c.Message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(c.Message));
        EXPECT_EQ(result.Out, "");
    }
}

} // namespace
