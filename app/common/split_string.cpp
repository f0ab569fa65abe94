// SplitString: cuts a text into the pieces between the occurrences of a delimiter.
#include "common/split_string.h"

namespace {
// The library's texts are zero-terminated: nothing after a zero character belongs to them.
std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}
} // namespace

std::vector<std::string>& SplitString(std::string_view delimiter, std::string_view text,
                                      std::vector<std::string>& list)
{
    delimiter = UpToZero(delimiter);
    text = UpToZero(text);
    std::size_t position = 0;
    while (true) {
        const std::size_t found =
            delimiter.empty() ? std::string_view::npos : text.find(delimiter, position);
        if (found == std::string_view::npos) {
            list.emplace_back(text.substr(position));
            return list;
        }
        list.emplace_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
}

std::vector<std::string> SplitString(std::string_view delimiter, std::string_view text)
{
    std::vector<std::string> list;
    SplitString(delimiter, text, list);
    return list;
}
