// Reading the numbers of a bore list one after the other.
#pragma once

#include <optional>
#include <string_view>

namespace format {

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

private:
    std::string_view Text;
    std::size_t Position = 0;
};

// The value of one token under the rules above; nullopt on overflow.
std::optional<double> ReadBoreNumber(std::string_view token);

} // namespace format
