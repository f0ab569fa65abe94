// The values of a command-line tool's options.
#include "option_values.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tool {

// Turns the words after a tool's options into checked values, with std::invalid_argument as the
// one way to report bad input. OptionValue moves the caller's index onto the value, so the
// caller's own loop step then passes it; the index stays put when it throws. The parsers take that
// text and return a value only if the whole of it was used.
const std::string& OptionValue(const std::vector<std::string>& arguments, std::size_t& i)
{
    if (i + 1 >= arguments.size())
        throw std::invalid_argument("the option " + arguments[i] + " needs a value");
    return arguments[++i];
}

double ParseNumber(const std::string& option, const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "5x" is caught by the pointer test;
    // it also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw std::invalid_argument("the value of " + option + " is not a number: \"" + text +
                                    "\"");
    return value;
}

double ParsePositive(const std::string& option, const std::string& text)
{
    const double value = ParseNumber(option, text);
    if (!(value > 0))
        throw std::invalid_argument("the value of " + option + " must be a number above 0: \"" +
                                    text + "\"");
    return value;
}

int ParseCount(const std::string& option, const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "2.5" stops at the point and "0" is below 1, so both are refused.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 1)
        throw std::invalid_argument("the value of " + option +
                                    " must be a whole number of at least 1: \"" + text + "\"");
    return value;
}

std::string TheInputFile(const std::vector<std::string>& files)
{
    if (files.size() != 1)
        throw std::invalid_argument(files.empty() ? "no input file given"
                                                  : "more than one input file given");
    return files[0];
}

} // namespace tool
