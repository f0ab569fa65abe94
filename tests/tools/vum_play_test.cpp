// The command-line player, run as a program: every example sounds, near the note its impedance
// predicts where it has a fingering, and its WAV file is clean (no NaN, no clipping, no click at
// either end); bad input fails with a message and leaves the output file as it was.
#include "tool_run.h"

#include <cmath>
#include <design/wav_file.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class VumPlay : public ToolTest
{
protected:
    VumPlay() : ToolTest(VUM_PLAY) {}
};

struct Example
{
    std::string File;
    std::vector<std::string> Options;
    double Predicted; // Hz, vum-impedance --tuning's frequency of the fingering; 0: none
};

// The number after "played: " in the tool's output; NaN when there is none.
double PlayedFrequency(const std::string& out)
{
    const std::size_t at = out.find("played: ");
    return at == std::string::npos ? NAN : std::strtod(out.c_str() + at + 8, nullptr);
}

TEST_F(VumPlay, EveryExampleSoundsCleanly)
{
    const std::vector<Example> examples = {
        {"clarinet-fingerings.kalvori", {"--fingering", "D3"}, 146.83},
        {"clarinet-fingerings.kalvori", {"--fingering", "E4"}, 329.63},
        {"flute-fingerings.kalvori", {"--fingering", "D4"}, 293.67},
        {"flute-fingerings.kalvori", {"--fingering", "A4"}, 440.0},
        {"side-hole.kalvori", {}, 0},
        {"clarinet-fingerings.kalvori", {"--start", "Bore2"}, 0},
        {"clarinet.txt", {}, 0},
        {"trumpet.txt", {"--player", "lips"}, 0},
        {"flute-like.ins", {"--player", "jet"}, 0},
        {"tone-hole-tube.ins", {}, 0}};
    constexpr double seconds = 0.3, rate = 44100;
    for (const Example& example : examples) {
        const std::string wav = (Folder / "sound.wav").string();
        std::vector<std::string> arguments = {std::string(KALVORI_EXAMPLES) + "/" + example.File,
                                              "--seconds", "0.3", "-o", wav};
        arguments.insert(arguments.end(), example.Options.begin(), example.Options.end());
        const RunResult result = Run(arguments);
        ASSERT_EQ(result.ExitStatus, 0) << example.File << ": " << result.Err;
        const double played = PlayedFrequency(result.Out);
        EXPECT_TRUE(played > 50 && played < 2000) << example.File << ": " << result.Out;
        // A reed sounds somewhat flat of its peak (its equivalent volume), a jet near its minimum.
        if (example.Predicted > 0)
            EXPECT_NEAR(1200 * std::log2(played / example.Predicted), 0, 60)
                << example.File << " " << example.Options[1];
        double fileRate = 0;
        const std::vector<double> sound = design::ReadWavFile(wav, &fileRate);
        EXPECT_EQ(fileRate, rate);
        ASSERT_EQ(sound.size(), static_cast<std::size_t>(seconds * rate)) << example.File;
        double largest = 0;
        for (double sample : sound) {
            ASSERT_TRUE(std::isfinite(sample)) << example.File;
            largest = std::max(largest, std::abs(sample));
        }
        EXPECT_NEAR(largest, 0.9, 1e-3) << example.File; // scaled, below full scale
        EXPECT_EQ(sound.front(), 0) << example.File;
        EXPECT_EQ(sound.back(), 0) << example.File;
        // Faded: within the first and the last millisecond it stays small.
        const std::size_t millisecond = static_cast<std::size_t>(rate / 1000);
        for (std::size_t n = 0; n < millisecond; ++n) {
            EXPECT_LT(std::abs(sound[n]), 0.05) << example.File << " at " << n;
            EXPECT_LT(std::abs(sound[sound.size() - 1 - n]), 0.05) << example.File;
        }
    }
}

TEST_F(VumPlay, BadInputFailsWithAMessageAndLeavesTheOutputAsItWas)
{
    const std::string clarinet = std::string(KALVORI_EXAMPLES) + "/clarinet-fingerings.kalvori";
    const std::string bores = std::string(KALVORI_EXAMPLES) + "/clarinet.txt";
    const std::string wav = (Folder / "kept.wav").string();
    const struct
    {
        std::vector<std::string> Arguments;
        int Status;
        std::string Message;
    } cases[] = {
        {{clarinet}, 2, "no output file given"},
        {{"-o", wav}, 2, "no input file given"},
        {{clarinet, "-o", wav, "--pressure", "-5"}, 2, "--pressure must be a number above 0"},
        {{clarinet, "-o", wav, "--seconds", "1e9"}, 2, "at most 600"},
        {{clarinet, "-o", wav, "--loud"}, 2, "unknown option --loud"},
        {{clarinet, "-o", wav, "--player", "violin"}, 1, "no player \"violin\""},
        {{clarinet, "-o", wav, "--fingering", "Z9"}, 1, "no fingering named \"Z9\""},
        {{bores, "-o", wav, "--fingering", "D3"}, 1, "--fingering applies to circuit files"},
        {{bores, "-o", wav, "--start", "Bore1"}, 1, "--start applies to circuit files"},
        {{clarinet, "-o", wav, "--start", "Nowhere"}, 1, "Nowhere"},
        {{(Folder / "missing.kalvori").string(), "-o", wav}, 1, "missing.kalvori"},
        {{clarinet, "-o", (Folder / "no" / "such" / "x.wav").string(), "--seconds", "0.05"}, 1,
         "cannot write the file"},
    };
    for (const auto& bad : cases) {
        Write("kept.wav", "what was there");
        const RunResult result = Run(bad.Arguments);
        EXPECT_EQ(result.ExitStatus, bad.Status) << bad.Message;
        EXPECT_THAT(result.Err, ::testing::HasSubstr(bad.Message));
        EXPECT_EQ(ReadFile(wav), "what was there") << bad.Message;
    }
}

TEST_F(VumPlay, HelpSaysHowToCallIt)
{
    const RunResult result = Run({"--help"});
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_THAT(result.Out, ::testing::HasSubstr("Usage: vum-play FILE"));
}

} // namespace
