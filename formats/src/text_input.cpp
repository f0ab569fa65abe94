// Text input shared by the readers: getting a file's contents, the byte order mark, blanks and
// control characters, line ends, and the numbers of a bore list.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <formats/text_input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace format {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits too many for a double leave the value at 0, because from_chars writes nothing when the
// result is out of range; an empty string gives 0 as well.
double WholeNumber(const std::string& digits)
{
    double value = 0;
    if (!digits.empty())
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

namespace {

// The file's descriptor, closed when it leaves.
class Descriptor
{
public:
    // Takes ownership of fd. A negative one from a failed open is accepted and never closed, so
    // the caller tests Get().
    explicit Descriptor(int fd) : Fd(fd) {}
    ~Descriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return Fd; }

private:
    int Fd;
};

// What is wrong with an opened file's kind or size; empty when it may be read.
std::string KindOrSizeFault(const struct stat& status)
{
    // A directory is not a regular file either, so it is tested first to get its own wording.
    if (S_ISDIR(status.st_mode))
        return "it is a directory";
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file (a pipe, a device or a socket)";
    if (static_cast<std::uintmax_t>(status.st_size) > MaxInputFileSize)
        return "it is larger than " + std::to_string(MaxInputFileSize >> 20) + " MB";
    return {};
}

} // namespace

// Reads the whole file or gives nullopt, without saying why; CannotOpenReason examines the name
// again to find the reason.
std::optional<OpenedFile> OpenDiskFile(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // Without O_NONBLOCK, opening a pipe would wait for a writer, for good if none comes.
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The status comes from the open descriptor, not the name, so the file checked is the one read
    // even if the name is replaced meanwhile.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !KindOrSizeFault(status).empty())
        return std::nullopt;
    OpenedFile opened;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        // A file may grow while it is read.
        if (opened.Contents.size() + static_cast<std::size_t>(count) > MaxInputFileSize)
            return std::nullopt;
        opened.Contents.append(buffer, static_cast<std::size_t>(count));
    }
    std::error_code error;
    const std::filesystem::path path(name);
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    // Links and relative parts are resolved, so different paths to one file give one identity. If
    // that fails, the name is only tidied as text: "a/../b" becomes "b".
    opened.Identity = error ? path.lexically_normal().string() : canonical.string();
    return opened;
}

std::string CannotOpenReason(const std::string& name)
{
    if (name.empty())
        return "it has no name";
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return errno == ENOENT ? "it does not exist" : std::error_code(errno, std::generic_category()).message();
    struct stat status {};
    // The message is made before the descriptor's destructor calls close, which could change
    // errno.
    if (::fstat(file.Get(), &status) != 0)
        return std::error_code(errno, std::generic_category()).message();
    const std::string fault = KindOrSizeFault(status);
    // No fault here means that opening and checking succeed now, so it was something else, such as
    // a failed read or a file that grew past the limit.
    return fault.empty() ? "it cannot be read" : fault;
}

std::string Quoted(const std::string& text)
{
    constexpr std::size_t MostQuoted = 60;
    if (text.size() <= MostQuoted)
        return "\"" + text + "\"";
    std::size_t end = MostQuoted;
    // text[end] is the first byte left out. With a two-byte character at 59 and 60, end moves from
    // 60 to 59 and the whole character is dropped.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // a continuation byte: the cut would split a character
    return "\"" + text.substr(0, end) + "...\"";
}

std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.substr(0, Mark.size()) == Mark ? text.substr(Mark.size()) : text;
}

bool IsBlankOrControl(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would count as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimControl(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A line end closes a line rather than opening one: "a\r\n\nb\n" gives "a", "" and "b", and an
// empty text gives no lines.
std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

struct ParsedNumber
{
    std::optional<double> Value; // nullopt on overflow
    bool WellFormed = false;
};

// Takes a sign, digits with an optional point, and an exponent; ".5" and "5." are well formed, "."
// is not. A malformed token still yields a value.
ParsedNumber ParseBoreNumber(std::string_view token)
{
    std::size_t i = 0;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::string digits; // the mantissa's digits without the point
    int integerDigits = 0;
    for (; i < token.size() && IsDigit(token[i]); ++i, ++integerDigits)
        digits += token[i];
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && IsDigit(token[i]); ++i)
            digits += token[i];
    const std::size_t mantissaEnd = i;
    bool valid = !digits.empty();
    long exponent = 0;
    if (valid && i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        const bool negativeExponent = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        valid = i < token.size() && IsDigit(token[i]);
        // The cap keeps a long run of exponent digits from overflowing the long.
        for (; i < token.size() && IsDigit(token[i]); ++i)
            exponent = std::min(exponent * 10 + (token[i] - '0'), 100000L);
        if (negativeExponent)
            exponent = -exponent;
    }
    // Only the mantissa's digits count here, without sign, point or exponent: "-12.5mm" gives 125.
    if (!valid || i != token.size())
        return {WholeNumber(digits), false};

    // The sign is left out because from_chars refuses a leading plus; it is applied at the end.
    const std::string mantissa(token.substr(mantissaStart, mantissaEnd - mantissaStart));
    const std::string text = mantissa + "e" + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: too large overflows, too small underflows to zero.
        const std::size_t firstNonZero = digits.find_first_not_of('0');
        // The value is 0.d... times ten to this power, d being the first nonzero digit. "1e400"
        // gives 400 + 1 - 0 = 401, an overflow; "0.001e-400" gives -400 + 1 - 3 = -402, an
        // underflow.
        const long magnitude = exponent + integerDigits - static_cast<long>(firstNonZero);
        if (magnitude > 0)
            return {std::nullopt, true};
        value = 0;
    }
    return {negative ? -value : value, true};
}

} // namespace

// Nullopt means overflow only. A token without digits reads as 0, so IsBoreNumber is needed to
// tell it from a real zero.
std::optional<double> ReadBoreNumber(std::string_view token)
{
    return ParseBoreNumber(token).Value;
}

bool IsBoreNumber(std::string_view token)
{
    return ParseBoreNumber(token).WellFormed;
}

BoreNumberReader::BoreNumberReader(std::string_view text) : Text(text) {}

std::optional<double> BoreNumberReader::Next()
{
    for (; Position < Text.size() && IsBlankOrControl(Text[Position]); ++Position) {
        // Line ends are counted as SplitTextLines splits lines.
        const char c = Text[Position];
        // The \r of a \r\n pair is passed over, and its \n counts the line.
        if (c == '\n' || (c == '\r' && (Position + 1 == Text.size() || Text[Position + 1] != '\n')))
            ++CurrentLine;
    }
    const std::size_t start = Position;
    // A token longer than MaxTokenLength is cut there, and the next call continues with the rest.
    while (Position < Text.size() && !IsBlankOrControl(Text[Position]) &&
           Position - start < MaxTokenLength)
        ++Position;
    LastToken = Text.substr(start, Position - start);
    LastLine = CurrentLine;
    return ReadBoreNumber(LastToken);
}

// Blanks left at the end still count as text: this stays false, and Next then reads an empty token
// as 0.
bool BoreNumberReader::AtEnd() const
{
    return Position >= Text.size();
}

} // namespace format
