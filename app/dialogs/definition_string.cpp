// A data property's definition string read as the name and value a parameter row shows.
#include "dialogs/definition_string.h"

#include "common/split_string.h"

namespace {
// Drops leading and trailing characters with codes 0 to 32 (blanks and control characters).
QString Trimmed(const std::string& text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return QString::fromUtf8(text.data() + first, static_cast<qsizetype>(last - first));
}
} // namespace

std::optional<DefinitionString> ParseDefinitionString(const char* text)
{
    if (!text)
        return std::nullopt;
    const std::vector<std::string> pieces = SplitString("=", text);
    if (pieces.size() < 2)
        return std::nullopt;
    return DefinitionString{Trimmed(pieces[0]), Trimmed(pieces[1])};
}
