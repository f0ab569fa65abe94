// Arbitrary bytes read as instrument files and bore lists end without failure (run it under
// the sanitizers), and what they make stays within the format's limits.
#include <cmath>
#include <formats/bore_list.h>
#include <formats/instrument_file.h>
#include <gtest/gtest.h>
#include <random>

namespace format {
namespace {

// Bytes that matter to the readers, and some that do not.
std::string RandomText(std::mt19937& random)
{
    static const char bytes[] = "0123456789.,;\"'+-eExX$ \t\r\n\x01\xFF\0"
                                "4 f.ins";
    static const std::string alphabet(bytes, sizeof bytes - 1);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

struct CheckingSink : InstrumentSink
{
    int Depth = 0;
    std::string UniqueName(const std::string& prefix) override { return prefix; }
    void AddElement(const InstrumentLine& line, const std::string&, const std::string& model,
                    const std::string& assignments) override
    {
        EXPECT_LE(assignments.size(), MaxImportAssignmentLength);
        EXPECT_FALSE(model.empty());
        EXPECT_FALSE(line.IsBranch());
    }
    void BeginBranch() override { ++Depth; }
    void EndBranch() override { --Depth; }
};

TEST(FormatRobustness, ArbitraryBytesEndWithoutFailure)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomText(random);
        // Every file name opens the same text, so branch lines recurse into it.
        const FileOpener opener = [&](const std::string& name) -> std::optional<OpenedFile> {
            return OpenedFile{name, text};
        };
        InstrumentReadOptions options;
        options.MaxBranchDepth = 4;
        CheckingSink sink;
        BuildInstrument(ReadInstrument("f.ins", opener, options).Lines, sink);
        EXPECT_EQ(sink.Depth, 0);

        ReadBoreList(text, [](const ConeSegment& cone) {
            EXPECT_TRUE(std::isfinite(cone.Length) && cone.Length > 0);
            EXPECT_TRUE(std::isfinite(cone.R1) && std::isfinite(cone.R2) && cone.R2 > 0);
        });
    }
}

} // namespace
} // namespace format
