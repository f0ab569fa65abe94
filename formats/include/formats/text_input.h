// Text input shared by the readers: getting a file's contents, the byte order mark, blanks and
// control characters, line ends, and the numbers of a bore list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace format {

// How the readers get a file's contents: from disk, or from memory in tests and fuzzers.
struct OpenedFile
{
    // Names the same file the same way however it was reached; a branch file whose identity is
    // already being read is not read again.
    std::string Identity;
    std::string Contents;
};

// nullopt when the file cannot be opened or read.
using FileOpener = std::function<std::optional<OpenedFile>(const std::string& name)>;

// The largest file a reader takes: far beyond any instrument, and a bound on what a device
// such as /dev/zero could make it hold.
constexpr std::size_t MaxInputFileSize = 256u << 20;

// Reads the named file from disk, the name passed to the file system unchanged; the identity
// is the file's canonical path. Only a regular file of at most MaxInputFileSize bytes is read:
// a pipe, a device or a directory is not, and opening a pipe nobody writes does not wait.
std::optional<OpenedFile> OpenDiskFile(const std::string& name);

// Why OpenDiskFile gives nothing for the name, as the end of a sentence: "it does not exist",
// "it is a directory", "it is not a regular file (a pipe, a device or a socket)", "it is larger
// than 256 MB", or the system's reason ("Permission denied").
std::string CannotOpenReason(const std::string& name);

// The text in double quotes for a message; a long one in part (its first 60 bytes, never
// cutting a character, and "..."), so that a message stays readable whatever a file holds.
std::string Quoted(const std::string& text);

// The text without a UTF-8 byte order mark at its start (the mark some editors put there). Left
// in, the mark would turn a first comment line into the header and a bore list's first number
// into a malformed token.
std::string_view SkipByteOrderMark(std::string_view text);

// Whether the character has a code from 0 to 32 (blanks, tabs, control characters).
bool IsBlankOrControl(char c);

// The text without its leading and trailing characters of codes 0 to 32.
std::string_view TrimControl(std::string_view text);

// A carriage return ends a line and a line feed right after it belongs to that line end. A
// line feed without a carriage return also ends a line, so files written on any platform read
// alike. Text after the last line end is a last line; a file ending in a line end has no empty
// line after it.
std::vector<std::string> SplitTextLines(std::string_view text);

// Reads the numbers of a bore list one after the other.
// Numbers are separated by characters with codes 0 to 32. A token is at most 64 characters; a
// longer run is cut there and its rest read as the next number. Syntax: optional sign, digits
// with an optional "." and digits, optional exponent ("E" or "e", optional sign, digits); "."
// is the decimal separator in every locale. A token that breaks the syntax reads as the whole
// number formed by the mantissa digits before its first offending character (12.5x reads 125,
// letters read 0). A number asked for at the end of the text reads 0.
class BoreNumberReader
{
public:
    static constexpr std::size_t MaxTokenLength = 64;

    // The text must outlive the reader.
    explicit BoreNumberReader(std::string_view text);

    // The next number; nullopt when it overflows the range of a double.
    std::optional<double> Next();
    // Whether no character at all is left (blanks after the last number are not the end).
    bool AtEnd() const;
    // The token the last number was read from (empty: the end of the text) and its line, from 1.
    std::string_view Token() const { return LastToken; }
    int Line() const { return LastLine; }

private:
    std::string_view Text;
    std::size_t Position = 0;
    int CurrentLine = 1;
    std::string_view LastToken;
    int LastLine = 1;
};

// The value of one token under the rules above; nullopt on overflow.
std::optional<double> ReadBoreNumber(std::string_view token);
// Whether the token follows the number syntax (and so reads as what it says).
bool IsBoreNumber(std::string_view token);

} // namespace format
