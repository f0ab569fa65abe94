// Splitting an instrument file's element line into its fields.
#include "import/format/field_splitter.h"

namespace format {
namespace {

bool IsSeparatorBlank(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Reads a quoted field starting at the opening quote; i ends after the closing quote, or at the
// end of the text when the quote is never closed.
std::string ReadQuoted(std::string_view text, std::size_t& i)
{
    std::string field;
    ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        field += text[i++];
    }
    return field;
}

} // namespace

std::vector<std::string> SplitFields(std::string_view line)
{
    const std::string_view text = line.substr(0, line.find('\0'));
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < text.size() && IsSeparatorBlank(text[i]))
        ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            fields.push_back(ReadQuoted(text, i));
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsSeparatorBlank(text[i]) && text[i] != ',')
                ++i;
            fields.emplace_back(text.substr(start, i - start));
        }
        while (i < text.size() && IsSeparatorBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (i < text.size() && IsSeparatorBlank(text[i]))
                ++i;
        }
    }
    return fields;
}

} // namespace format
