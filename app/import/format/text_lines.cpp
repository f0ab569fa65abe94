// Splitting an instrument file's text into lines.
#include "import/format/text_lines.h"

namespace format {

// Cuts the text in one pass, with start marking where the current line begins; each line end
// closes that line and moves start past it, so "a\r\n\nb" gives "a", "" and "b", and empty text
// gives no lines.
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

} // namespace format
