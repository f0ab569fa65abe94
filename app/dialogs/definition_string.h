// A data property's definition string read as the name and value a parameter row shows.
#pragma once

#include <QString>
#include <optional>

struct DefinitionString
{
    QString Name;  // the text before the first "=", trimmed: the target of an assignment
    QString Value; // the text between the first and second "=", trimmed
};

// Reads a definition string. Nil, or a text without "=", gives nothing: such a text names no
// target, so it can neither be shown as a row nor sent back in an undo text.
std::optional<DefinitionString> ParseDefinitionString(const char* text);
