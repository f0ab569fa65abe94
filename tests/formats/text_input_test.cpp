// Text input: files read by name, line ends, trimming, and the numbers of a bore list.
#include <filesystem>
#include <formats/text_input.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace format {
namespace {

struct LinesCase
{
    std::string Text;
    std::vector<std::string> Lines;
};

TEST(TextLines, EveryPlatformsLineEndEndsALine)
{
    // The end of the text does not open one more line: "a\nb\n" gives two lines, the empty text
    // gives none, and "\r\n" gives a single empty one.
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
    // The length is given because the text begins with a zero byte; read as a C string it would be
    // empty. The 12 counts both zero bytes.
    const std::string text("\0\t \x1f a b\x7f \x01\0", 12);
    // Code 127 lies above 32, so it stays although it is a control code, and so does the blank
    // between a and b.
    EXPECT_EQ(TrimControl(text), "a b\x7f");
    EXPECT_EQ(TrimControl(" \t\r "), "");
    EXPECT_EQ(TrimControl("x"), "x");
}

struct NumberCase
{
    std::string Token;
    double Value;
};

TEST(BoreNumberReader, ReadsTheNumberSyntaxAndMalformedTokens)
{
    // A malformed token still has a value: its digits up to the first character that does not fit,
    // with the sign and the decimal point dropped. So -12.5x gives 125, 1.2.3 gives 12 because the
    // second point ends it, and 1e5x gives 1 because the exponent is lost. A well-formed number
    // too small for a double, such as 1e-400, is 0 and no overflow.
    const std::vector<NumberCase> cases = {
        {"0", 0},       {"12", 12},       {"+12", 12},    {"-12", -12},
        {"12.5", 12.5}, {"-0.25", -0.25}, {".5", 0.5},    {"5.", 5},
        {"1e2", 100},   {"1E+2", 100},    {"25e-1", 2.5}, {"-1.5E-3", -0.0015},
        {"12.5x", 125}, {"-12.5x", 125},  {"abc", 0},     {"0,10", 0},
        {"1.2.3", 12},  {"1e5x", 1},      {"1e", 1},      {"1.5e+", 15},
        {"+", 0},       {".", 0},         {"", 0},        {"1e-400", 0},
        {"1,5", 1},     {"--1", 0},
    };
    for (const NumberCase& c : cases) {
        const std::optional<double> value = ReadBoreNumber(c.Token);
        // The assertion ends the test before an empty optional is dereferenced below, so the cases
        // after a failing one are not tried.
        ASSERT_TRUE(value.has_value()) << c.Token;
        EXPECT_DOUBLE_EQ(*value, c.Value) << "token: " << c.Token;
    }
}

TEST(BoreNumberReader, NumbersBeyondADoubleOverflow)
{
    EXPECT_FALSE(ReadBoreNumber("1e400").has_value());
    EXPECT_FALSE(ReadBoreNumber("-2E309").has_value());
    // The exponent itself is too long for an int, and the small mantissa must not hide the
    // overflow.
    EXPECT_FALSE(ReadBoreNumber("0.001e99999999999999999999").has_value());
    EXPECT_TRUE(ReadBoreNumber("1.7e308").has_value());
}

TEST(BoreNumberReader, SeparatesAtCodesZeroTo32AndReadsZeroAtTheEnd)
{
    // The literal is split because a hex escape takes every hex digit that follows, so "\x1f4"
    // would be one escape and the 4 would be lost. The length 11 carries the text past its zero
    // byte.
    const std::string text("1\t2\r\n3\0\x1f"
                           "4  ",
                           11);
    BoreNumberReader reader(text);
    EXPECT_EQ(reader.Next(), 1.0);
    EXPECT_EQ(reader.Next(), 2.0);
    EXPECT_EQ(reader.Next(), 3.0);
    EXPECT_EQ(reader.Next(), 4.0);
    EXPECT_FALSE(reader.AtEnd()); // the blanks after the last number are still there
    // This call uses up the two trailing blanks, finds no token and gives 0. A zero alone
    // therefore does not tell the end from a number; AtEnd does.
    EXPECT_EQ(reader.Next(), 0.0);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Next(), 0.0);
}

TEST(BoreNumberReader, LongTokenIsCutAfter64Characters)
{
    // The cut makes no error and drops nothing: the 64 ones are one number and the remaining 2345
    // is read as the next, with no separator between them.
    const std::string token = std::string(64, '1') + "2345";
    BoreNumberReader reader(token);
    EXPECT_DOUBLE_EQ(reader.Next().value(), std::stod(std::string(64, '1')));
    EXPECT_EQ(reader.Next(), 2345.0);
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
} // namespace format

// Files opened by name: only a regular file, and at most MaxInputFileSize bytes of it.
class DiskFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder,
        // which TearDown deletes with all it holds.
        folder = std::filesystem::temp_directory_path() /
                 ("kalvori-disk-file-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(DiskFile, ARegularFileIsReadWhole)
{
    const std::string name = (folder / "bore.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. The zero byte before the x shows that the contents are not cut
    // there.
    std::ofstream(name, std::ios::binary) << std::string("0 1\n10 2\n\0x", 11);
    const std::optional<format::OpenedFile> file = format::OpenDiskFile(name);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Contents, std::string("0 1\n10 2\n\0x", 11));
    // The canonical path has its symbolic links resolved, so the identity does not depend on the
    // link a file was reached through.
    EXPECT_EQ(file->Identity, std::filesystem::canonical(name).string());
}

TEST_F(DiskFile, WhatIsNoRegularFileIsNotReadAndSaysWhy)
{
    // A pipe nobody writes: opening it must not wait for a writer.
    const std::string pipe = (folder / "pipe.txt").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Larger than the limit without taking the disk space: a sparse file.
    const std::string large = (folder / "large.txt").string();
    std::ofstream(large).close();
    // One byte over is the smallest size to be refused. The reason expected below spells the limit
    // out as 256 MB, so a change of the constant needs a change there too.
    std::filesystem::resize_file(large, format::MaxInputFileSize + 1);
    const struct
    {
        std::string name, reason;
    } cases[] = {
        {pipe, "it is not a regular file (a pipe, a device or a socket)"},
        {"/dev/zero", "it is not a regular file (a pipe, a device or a socket)"},
        {folder.string(), "it is a directory"},
        {large, "it is larger than 256 MB"},
        {(folder / "missing.txt").string(), "it does not exist"},
        {"", "it has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(format::OpenDiskFile(c.name));
        // The reasons are compared word for word, so rewording a message means editing the table.
        EXPECT_EQ(format::CannotOpenReason(c.name), c.reason);
    }
}
