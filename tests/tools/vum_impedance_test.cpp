// The command-line impedance calculator, run as a program on examples and small files.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vum/vum.h>

namespace {

namespace fs = std::filesystem;

struct RunResult
{
    int ExitStatus;
    std::string Out;
    std::string Err;
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class VumImpedance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Folder = fs::temp_directory_path() / ("vum-impedance-test-" + std::to_string(getpid()));
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    fs::path Write(const std::string& name, const std::string& text)
    {
        std::ofstream(Folder / name, std::ios::binary) << text;
        return Folder / name;
    }

    RunResult Run(const std::vector<std::string>& arguments)
    {
        std::string command = Quoted(VUM_IMPEDANCE);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " >" + Quoted((Folder / "out").string()) + " 2>" +
                   Quoted((Folder / "err").string()) + " </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Folder / "out"),
                ReadFile(Folder / "err")};
    }

    fs::path Folder;
};

std::vector<std::string> Lines(const std::string& text)
{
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

const char* const Cylinder = "cylinder\n1, 60, 0.75\n7, 0\n";

// Frequencies of the sampled maxima of |Z| of the cylinder above, from the library directly.
std::vector<double> LibraryPeakFrequencies(double fmin, double fmax, double fstep)
{
    EXPECT_NE(VUMRootObject(), nullptr);
    const VUMHandle simulator = VUMCreateSimulator("direct", "FrequencyDomain", "MultiModal");
    const VUMHandle cylinder = VUMCreateElement(simulator, "Cyl", "Cylinder");
    const VUMHandle termination = VUMCreateElement(simulator, "Term", "TerminationModel");
    std::ostringstream settings;
    settings << "LowerFrequencyLimit = " << fmin << "; HigherFrequencyLimit = " << fmax
             << "; FrequencyStep = " << fstep << ";"
             << "Cyl.length=60;Cyl.radius=0.75;Term.termination=Reflecting;";
    EXPECT_NE(VUMSetParameter(simulator, settings.str().c_str()), nullptr)
        << VUMGetLastErrorMessage();
    const VUMHandle circuit = VUMCreateCircuit(simulator, "Main");
    VUMAppendReference(circuit, cylinder);
    VUMAppendReference(circuit, termination);
    const VUMHandle curve = VUMInputImpedance(circuit);
    EXPECT_NE(curve, nullptr) << VUMGetLastErrorMessage();
    std::vector<double> peaks;
    if (curve != nullptr) {
        const VUMHandle value = VUMGetValue(curve);
        std::vector<VUMTriple> points;
        for (int i = 0; i < VUMGetLength(value); ++i)
            points.push_back(VUMGetTriple(value, i));
        const auto magnitude = [&](std::size_t i) {
            return std::hypot(points[i].re, points[i].im);
        };
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            if (magnitude(i) > magnitude(i - 1) && magnitude(i) >= magnitude(i + 1))
                peaks.push_back(points[i].frequency);
    }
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
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "frequency,real,imaginary,magnitude,phase");
    const std::vector<std::vector<double>> rows = Rows(result.Out);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u);
        EXPECT_DOUBLE_EQ(rows[i][0], 100 + 10.0 * i);
        EXPECT_NEAR(rows[i][3], std::hypot(rows[i][1], rows[i][2]), 1e-9 * rows[i][3]);
        EXPECT_NEAR(rows[i][4], std::atan2(rows[i][2], rows[i][1]) * 180 / std::acos(-1.0), 1e-9);
    }
}

TEST_F(VumImpedance, ReadsASmallInstrumentFileIntoTheOutputFile)
{
    const fs::path input = Write("tube.ins", Cylinder);
    const fs::path output = Folder / "curve.csv";
    const RunResult result = Run(
        {"--fmin", "50", "--fmax", "60", "--fstep", "2.5", "-o", output.string(), input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, ""); // no progress line when standard error is not a terminal
    const std::vector<std::string> lines = Lines(ReadFile(output));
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
    const std::vector<double> direct = LibraryPeakFrequencies(50, 1200, 1);
    ASSERT_EQ(peaks.size(), direct.size());
    ASSERT_EQ(peaks.size(), 4u); // quarter-wave resonances near 140, 425, 709, 994 Hz
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i][0], direct[i], 0.5);
}

TEST_F(VumImpedance, LosslessCylinderPeaksAtThePublishedFrequencies)
{
    // 60 cm x 7.5 mm, ideal open end, 20 degrees: (2n - 1) c / 4L.
    const fs::path input = Write("tube.ins", Cylinder);
    const RunResult result = Run({"--peaks", "--no-losses", "--fmin", "100", "--fmax", "1100",
                                  "--fstep", "0.05", input.string()});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::vector<std::vector<double>> peaks = Rows(result.Out);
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
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[1], ::testing::HasSubstr(",D#3,"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(",peak"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(",minimum"));
    EXPECT_NEAR(Rows(result.Out)[0][4], -44.10, 0.01);
    EXPECT_NEAR(Rows(result.Out)[1][0], 286.068, 0.01);
    EXPECT_NEAR(Rows(result.Out)[3][0], 572.136, 0.01);
    EXPECT_EQ(Run({"--peaks", "--a4", "0", input.string()}).ExitStatus, 2);
}

TEST_F(VumImpedance, SideBranchFileIsFoundBesideTheIncludingFile)
{
    const std::vector<std::string> range = {"--peaks", "--fmax", "1200", "--fstep", "1"};
    const auto peaks = [&](const std::string& file) {
        std::vector<std::string> arguments = range;
        arguments.push_back(file);
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.ExitStatus, 0) << result.Err;
        return result.Out;
    };
    Write("hole.ins", "hole\n1 0.4 0.4\n7 1\n");
    const std::string withHole =
        peaks(Write("main.ins", "m\n1 30 0.75\n4 hole.ins\n1 25 0.75\n7 1\n").string());
    const std::string withoutHole =
        peaks(Write("plain.ins", "m\n1 30 0.75\n1 25 0.75\n7 1\n").string());
    EXPECT_NE(withHole, withoutHole);
    // The example holds the same tube and hole, its branch named relative to its folder.
    EXPECT_EQ(peaks(KALVORI_EXAMPLES "/tone-hole-tube.ins"), withHole);
}

TEST_F(VumImpedance, MissingBranchFileIsAWarning)
{
    const RunResult result =
        Run({"--fmax", "100", Write("m.ins", "m\n1 30 0.75\n4 nowhere.ins\n").string()});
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
    const std::vector<Case> cases = {
        {"bore.txt", "0 1.5\n10 1.5\n20,5 1.5\n",
         "vum-impedance: warning: Created 2 blocks from bore.txt.\n"
         "bore.txt, line 3: \"20,5\" reads as 20: a comma is neither a decimal point nor a "
         "separator in a bore list\n"},
        {"m.ins", "m\n1 30 0.75\n12 1 1\n7 0\n",
         "vum-impedance: warning: Created 2 blocks from m.ins.\n"
         "m.ins, line 3: skipped: type code \"12\" is not one of 0 to 7\n"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(
            {"--fmin", "100", "--fmax", "110", "--fstep", "10", Write(c.File, c.Text).string()});
        ASSERT_EQ(result.ExitStatus, 0) << result.Err;
        EXPECT_EQ(result.Err, c.Err);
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
    const std::string tube = Write("tube.ins", Cylinder).string();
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
        {{"--bogus", tube}, "--bogus"},
        {{tube, "--fmin"}, "needs a value"},
        {{"--temperature", "-400", tube}, "Temperature"},
        {{Write("bad.ins", "h\n1 10 )(\n").string()}, "refuses"},
        {{Write("header.ins", "header only\n").string()}, "no element"},
        {{"--bore-list", Write("overflow.ins", "0 1 10 1 1e999 2").string()}, "range"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.Arguments);
        EXPECT_NE(result.ExitStatus, 0) << c.Message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(c.Message));
        EXPECT_EQ(result.Out, "") << c.Message;
    }
}

} // namespace
