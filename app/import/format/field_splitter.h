// Splitting an instrument file's element line into its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace format {

// Fields are separated by a comma, by a run of characters with codes 1 to 32, or by both. Two
// commas with only blanks between them enclose an empty field, a comma at the very beginning
// yields an empty first field and a comma at the very end adds no field. A field beginning with
// a double quote runs to the next double quote that is not doubled; inside it "" stands for ",
// and commas and blanks belong to the field. A zero character ends the text, as it ends a
// zero-terminated string.
std::vector<std::string> SplitFields(std::string_view line);

} // namespace format
