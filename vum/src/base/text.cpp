// Small text helpers of the library.
#include "base/text.h"

#include <cctype>
#include <charconv>

namespace vum::text {

std::string Trim(const std::string& text)
{
    // The cast matters where char is signed: bytes of 128 and more, as in UTF-8 letters, would be
    // negative and count as blank.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string FormatNumber(double value)
{
    // std::to_chars ignores the locale, so the decimal separator is always ".".
    char buffer[40];
    // The shortest form of a double needs at most 24 characters, so 40 suffice. No terminator is
    // written, hence the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Shortened(const std::string& text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    std::size_t end = most;
    // Looks at the first byte dropped. For "aé" (3 bytes) and most 2, that byte continues the é,
    // so end falls to 1 and the result is "a...".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // a continuation byte: the cut would split a character
    return text.substr(0, end) + "...";
}

std::string Quoted(const std::string& text)
{
    return "\"" + Shortened(text, 60) + "\"";
}

} // namespace vum::text
