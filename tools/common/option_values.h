// The values of a command-line tool's options, read the same way by every tool: each refusal
// names the option and quotes what was given.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tool {

// The text after the option at arguments[i], which i moves onto; throws std::invalid_argument
// when the option ends the command line.
const std::string& OptionValue(const std::vector<std::string>& arguments, std::size_t& i);

// A finite number; above 0 for ParsePositive; a whole number of at least 1 for ParseCount.
// Each throws std::invalid_argument naming the option.
double ParseNumber(const std::string& option, const std::string& text);
double ParsePositive(const std::string& option, const std::string& text);
int ParseCount(const std::string& option, const std::string& text);

// The one input file named on the command line; throws std::invalid_argument for none or more.
std::string TheInputFile(const std::vector<std::string>& files);

} // namespace tool
