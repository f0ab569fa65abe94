// SplitString: cuts a text into the pieces between the occurrences of a delimiter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends to list every piece of text between occurrences of delimiter (empty pieces included)
// and returns list. Both texts end at their first zero character; an empty delimiter never
// matches, so the whole text becomes one piece.
std::vector<std::string>& SplitString(std::string_view delimiter, std::string_view text,
                                      std::vector<std::string>& list);

// The same into a new list owned by the caller.
std::vector<std::string> SplitString(std::string_view delimiter, std::string_view text);
