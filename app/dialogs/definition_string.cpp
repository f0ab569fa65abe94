// A data property's definition string read as the name and value a parameter row shows.
#include "dialogs/definition_string.h"

#include "common/split_string.h"

#include <formats/text_input.h>

namespace {
QString Trimmed(const std::string& text)
{
    const std::string_view trimmed = format::TrimControl(text);
    return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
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
